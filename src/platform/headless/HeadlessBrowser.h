/*
 * Requests made through the WebBrowser interface end up in plain fields, and the extra accessors
 * read them back. No setting influences another or changes what Navigate does; they are only held
 * for inspection. TakeFocus stands in for the user or a page and hands the focus change to the
 * form.
 */
#pragma once
// An in-memory browser pane: it loads nothing, and keeps what it was asked to load and how it
// was set up.
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessControl.h"

namespace tavrin::platform::headless {

class HeadlessBrowser final : public HeadlessControl<WebBrowser> {
public:
    HeadlessBrowser(const ControlDesign& design, HeadlessForm& form);
    void Navigate(std::u16string_view URL) override;
    void Refresh() override;
    void SetSilent(bool silent) override;
    std::u16string LocationURL() const override { return location_; }
    // Keeps the bare pointer without owning it; null means new windows open in this pane.
    void SetNewWindowTarget(WebBrowser* target) override { newWindowTarget_ = target; }
    void SetFallback(std::u16string_view address, std::u16string_view html) override;
    void SetFollowPageFocus(bool follow) override { followsPageFocus_ = follow; }
    void KeepOutOfSight() override { outOfSight_ = true; }
    bool OutOfSight() const { return outOfSight_; }
    void DeferPageToFirstNavigate() override { pageDeferred_ = true; }
    void DropNewWindows() override { dropsNewWindows_ = true; }
    void SetOutsidePrograms(OutsidePrograms rule,
                            std::vector<std::u16string> launchedSchemes) override {
        // Both values are replaced together, so schemes from an earlier call do not linger.
        outsidePrograms_ = rule;
        launchedSchemes_ = std::move(launchedSchemes);
    }

    // The pane takes the focus: the user clicks into it, or a loading page focuses itself.
    void TakeFocus();
    // Holds only the addresses requested while the form's journal was recording, in order and with
    // repeats; LocationURL can therefore name an address missing here.
    const std::vector<std::u16string>& Navigations() const { return navigations_; }
    int Refreshes() const { return refreshes_; }

    struct Fallback {
        std::u16string address, html;
    };
    WebBrowser* NewWindowTarget() const { return newWindowTarget_; }
    // Empty until SetFallback is called, which tells an unset fallback from one whose html is
    // blank. A later call replaces the earlier address and html.
    const std::optional<Fallback>& FallbackPage() const { return fallback_; }
    bool FollowsPageFocus() const { return followsPageFocus_; }
    bool PageDeferred() const { return pageDeferred_; }
    bool DropsNewWindows() const { return dropsNewWindows_; }
    OutsidePrograms OutsideProgramRule() const { return outsidePrograms_; }
    const std::vector<std::u16string>& LaunchedSchemes() const { return launchedSchemes_; }

private:
    std::u16string location_;
    std::vector<std::u16string> navigations_;
    int refreshes_ = 0;
    WebBrowser* newWindowTarget_ = nullptr;
    std::optional<Fallback> fallback_;
    // Starts true because the interface has following on by default; the other switches start off
    // until asked for.
    bool followsPageFocus_ = true;
    bool outOfSight_ = false;
    bool pageDeferred_ = false;
    bool dropsNewWindows_ = false;
    // Matches the interface's default, under which outside programs are not launched.
    OutsidePrograms outsidePrograms_ = OutsidePrograms::Refused;
    std::vector<std::u16string> launchedSchemes_;
};

}  // namespace tavrin::platform::headless

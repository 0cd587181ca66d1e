#pragma once
// A browser view that can hold its page back until the pane first loads something: no web
// contents, no renderer, no widget drawing a page, only the empty view in its place (geometry,
// visibility, tab stop). The component brings a page to life the moment its view is shown, so a
// held view keeps its show and hide notices from the page until Start(). Not held, it is a plain
// QWebEngineView.
#include <QWebEngineView>
#include <functional>

namespace tavrin::platform::qt {

class DeferredView final : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

    // Holds the page back until Start(). Call before the view is first shown.
    void Hold() { held_ = true; }
    // Holds it, and calls `shown` at the view's first show.
    void HoldUntilShown(std::function<void()> shown) {
        held_ = true;
        firstShown_ = std::move(shown);
    }
    // Lets the page hear of the view's showing and hiding from now on; a page that comes to
    // life takes the view's visibility as it stands.
    void Start() { held_ = false; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool held_ = false;
    std::function<void()> firstShown_;
};

}  // namespace tavrin::platform::qt

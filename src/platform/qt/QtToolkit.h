#pragma once
// The real toolkit: Qt 6 Widgets windows, one Qt WebEngine profile shared by all browser panes,
// and user32/shell32 on the desktop.
#include <map>
#include <memory>

#include "platform/Toolkit.h"
#include "platform/qt/QtShell32.h"
#include "platform/qt/QtUser32.h"

class QWebEngineProfile;

namespace tavrin::platform::qt {

class QtForm;

class QtToolkit final : public Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;
    std::unique_ptr<Form> CreateForm(const FormDesign& design) override;
    User32& user32() override { return user32_; }
    Shell32& shell32() override { return shell32_; }

    QtShell32& qtShell32() { return shell32_; }
    // Off the record: the program keeps no cookies, cache or history between runs.
    QWebEngineProfile* profile() const { return profile_.get(); }

    // The form with this window id, while it is loaded; null otherwise.
    QtForm* FormFor(HWND hWnd) const;
    // The form made with this window id, loaded or not, until it is destroyed.
    QtForm& WindowOf(HWND hWnd) const { return *forms_.at(hWnd); }
    void Register(HWND hWnd, QtForm& form) { forms_[hWnd] = &form; }
    void Forget(HWND hWnd) { forms_.erase(hWnd); }

private:
    // Declared first, destroyed last: every page of every pane goes before the profile.
    std::unique_ptr<QWebEngineProfile> profile_;
    QtUser32 user32_;
    QtShell32 shell32_;
    std::map<HWND, QtForm*> forms_;
};

}  // namespace tavrin::platform::qt

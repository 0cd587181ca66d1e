#pragma once
// Keeps the keyboard where the user put it. A page in the main pane may focus a field of its
// own whenever it likes (autofocus at every load, a page that reloads itself, focus() in a
// timer), and the pane then takes the keyboard as a browser's page does; but while the user
// last worked in the input box, the next words typed would go into that page. So a focus the
// pane takes by itself while the user last worked in the box goes straight back to the box,
// its selection kept. Once the user clicks or tabs into the pane, the pane keeps what it takes.
//
// It acts after the pane's own GotFocus has run: the window's one hand-back after typing works
// as before, and this catches every later gain. One case goes first: while the find bar over the
// pane has the keyboard, a grab goes straight back to its field before the pane counts it as a
// gain at all (the hand-back is for the box being where the user typed last, and stays armed).
#include <QObject>
#include <QPointer>

class QWidget;

namespace tavrin::platform::qt {

class PageFocusGuard final : public QObject {
public:
    // `pane` is the main pane's view, `box` the input box, `findField` the find bar's field over
    // the pane; all must outlive the guard. Build it after the pane, so that the pane's focus
    // handling runs first.
    PageFocusGuard(QWidget* box, QWidget* pane, QWidget* findField);
    ~PageFocusGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Place { Box, Pane, Elsewhere };

    bool InPane(const QWidget* widget) const;
    void FocusChanged(QWidget* now);

    QPointer<QWidget> box_, pane_, findField_;
    // The widget of the window that last got the focus.
    QPointer<QWidget> focused_;
    // Where the user last clicked, tabbed or typed; the window opens with the box ready.
    Place last_ = Place::Box;
    // The pane's latest focus gain came from the user's click or Tab.
    bool userGain_ = false;
};

}  // namespace tavrin::platform::qt

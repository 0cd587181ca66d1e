#pragma once
// The bar over the main pane that asks before an outside program opens an address a page (or
// the user) gave: "此网页想打开外部程序：<scheme>  [打开] [取消]". It never blocks the window: the
// box keeps the keyboard, and a new address in the pane takes the question away.
#include <QFrame>
#include <QUrl>

class QLabel;
class QPushButton;

namespace tavrin::platform::qt {

class ExternalProgramBar final : public QFrame {
public:
    // Lies over the top of `pane`, a sibling in the same parent.
    explicit ExternalProgramBar(QWidget* pane);

    // Shows the question for `url`, replacing any earlier one.
    void Ask(const QUrl& url);
    // Takes the question away unanswered.
    void Withdraw();
    QUrl Asked() const { return url_; }

private:
    void Place();
    void Open();

    QWidget* pane_;
    QLabel* label_;
    QPushButton* open_;
    QPushButton* cancel_;
    QUrl url_;
};

}  // namespace tavrin::platform::qt

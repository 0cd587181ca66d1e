#pragma once
// The find bar of the main pane: a slim bar over the bottom edge of the pane, as a browser's.
// Typing searches the page as you type; Enter goes to the next match, Shift+Enter to the one
// before, Esc closes the bar and hands the keyboard back. It tells "第 n 个，共 m 个" or
// "无匹配".
#include <QFrame>
#include <QPointer>

class QLabel;
class QLineEdit;
class QWebEngineFindTextResult;
class QWebEngineView;

namespace tavrin::platform::qt {

class PaneOverlay;

class FindBar final : public QFrame {
public:
    // Esc gives the focus to `focusHome`.
    FindBar(QWebEngineView* view, QWidget* focusHome);

    // Opens the bar (or, when open, selects what it holds) with the keyboard in it.
    void Open();
    // Closes the bar, clears the page's highlighting and gives the focus to `focusHome`.
    void Close();
    bool IsOpen() const;

    QLineEdit* field() const { return field_; }
    // What the bar tells of the last search; empty before one.
    QString Status() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A search for a new text, or of a new page.
    void Search();
    // Searches for what the field holds; a step of the same text goes to the next match.
    void Find(bool backward);
    void Show(const QWebEngineFindTextResult& result);

    QPointer<QWebEngineView> view_;
    QPointer<QWidget> focusHome_;
    QLineEdit* field_;
    QLabel* status_;
    PaneOverlay* overlay_;
    // Counts the searches started: the answer to any but the last is stale.
    quint64 searches_ = 0;
};

}  // namespace tavrin::platform::qt

#pragma once
// A thin line along the top edge of a browser pane while its page loads, as long as the share
// of the page that has arrived: the sign that a slow site is on its way. It lies over the page
// and takes no clicks.
#include <QWidget>

class QWebEngineView;

namespace tavrin::platform::qt {

class PaneOverlay;

class LoadProgressLine final : public QWidget {
public:
    explicit LoadProgressLine(QWebEngineView* view);

    // The share shown, 0 to 100.
    int Progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetProgress(int progress);

    PaneOverlay* overlay_;
    int progress_ = 0;
};

}  // namespace tavrin::platform::qt

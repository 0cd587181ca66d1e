#pragma once
// The zoom of a browser pane, in a browser's steps (25 % to 500 %), kept for the rest of the run:
// every page the pane shows afterwards, of whatever site, comes at the same zoom.
#include <QObject>
#include <QPointer>

class QWebEngineView;

namespace tavrin::platform::qt {

class PaneZoom final : public QObject {
public:
    explicit PaneZoom(QWebEngineView* view);

    void In();
    void Out();
    void Reset();
    // Steps of a mouse wheel: 120 units (one notch) a step, smaller deltas (a touchpad) added
    // up until they make one.
    void Wheel(int angleDelta);

    double Factor() const { return factor_; }

    // The factor one step up or down from `factor`; the last step stays.
    static double StepIn(double factor);
    static double StepOut(double factor);

private:
    void Apply(double factor);

    QPointer<QWebEngineView> view_;
    double factor_ = 1.0;
    int wheelRest_ = 0;
};

}  // namespace tavrin::platform::qt

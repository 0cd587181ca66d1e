#include "platform/qt/PaneZoom.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace tavrin::platform::qt {
namespace {

// A desktop browser's zoom levels.
constexpr double kSteps[] = {0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                             1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
constexpr int kWheelNotch = 120;
// Factors read back from the component are not exactly the ones set.
constexpr double kSame = 0.001;

}  // namespace

double PaneZoom::StepIn(double factor) {
    const auto* next = std::find_if(std::begin(kSteps), std::end(kSteps),
                                    [factor](double s) { return s > factor + kSame; });
    return next == std::end(kSteps) ? kSteps[std::size(kSteps) - 1] : *next;
}

double PaneZoom::StepOut(double factor) {
    const auto before = std::find_if(std::rbegin(kSteps), std::rend(kSteps),
                                     [factor](double s) { return s < factor - kSame; });
    return before == std::rend(kSteps) ? kSteps[0] : *before;
}

PaneZoom::PaneZoom(QWebEngineView* view) : QObject(view), view_(view) {
    // The component keeps a zoom per site: a page of another site would come at 100 % again.
    auto keep = [this] {
        if (view_ && std::abs(view_->zoomFactor() - factor_) > kSame) view_->setZoomFactor(factor_);
    };
    connect(view->page(), &QWebEnginePage::urlChanged, this, keep);
    connect(view->page(), &QWebEnginePage::loadFinished, this, keep);
}

void PaneZoom::In() { Apply(StepIn(factor_)); }
void PaneZoom::Out() { Apply(StepOut(factor_)); }
void PaneZoom::Reset() { Apply(1.0); }

void PaneZoom::Wheel(int angleDelta) {
    wheelRest_ += angleDelta;
    for (; wheelRest_ >= kWheelNotch; wheelRest_ -= kWheelNotch) In();
    for (; wheelRest_ <= -kWheelNotch; wheelRest_ += kWheelNotch) Out();
}

void PaneZoom::Apply(double factor) {
    factor_ = factor;
    if (view_) view_->setZoomFactor(factor_);
}

}  // namespace tavrin::platform::qt

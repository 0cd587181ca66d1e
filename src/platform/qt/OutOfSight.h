#pragma once
// Widgets no one can see although they are shown (a 2-pixel pane, a pane under a button): they
// are no stop of the Tab order, nor are their children (the widget a browser view draws its page
// in comes later), assistive tools are not shown them, and they are drawn as not opaque, so that
// the widgets under them are drawn whole.
class QWidget;

namespace tavrin::platform::qt {

void KeepOutOfSight(QWidget* widget);
bool OutOfSight(const QWidget* widget);
// Takes the widget and everything in it out of the Tab order; again when it gets new children.
void DropFromTabOrder(QWidget* widget);

}  // namespace tavrin::platform::qt

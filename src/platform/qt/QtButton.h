#pragma once
// A command button of the real window: a QPushButton with the design's caption, face colour
// and font.
#include <QPointer>
#include <QString>

#include "platform/Controls.h"

class QPushButton;
class QWidget;

namespace tavrin::platform::qt {

class QtButton final : public CommandButton {
public:
    QtButton(const ControlDesign& design, QWidget* parent);
    ~QtButton() override;

    QWidget* widget() const;
    // "Command1(3)" for an element of a control array, else the name.
    static QString Label(const ControlDesign& design);

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    QPointer<QPushButton> button_;
};

}  // namespace tavrin::platform::qt

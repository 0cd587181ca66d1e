/*
 * Callers work on text and selection through the overrides, while the protected hooks carry
 * changed geometry and visibility to the widget.
 */
#pragma once
// A text box of the real window, on an InputLine.
#include <QPointer>

#include "platform/Controls.h"

class QWidget;

namespace tavrin::platform::qt {

class InputLine;

class QtTextBox final : public TextBox {
public:
    QtTextBox(const ControlDesign& design, QWidget* parent);
    ~QtTextBox() override;

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    std::int32_t SelStart() const override;
    void SetSelStart(std::int32_t start) override;
    std::int32_t SelLength() const override;
    void SetSelLength(std::int32_t length) override;
    void SetFocus() override;

    QWidget* widget() const;

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    // Becomes null if the parent widget destroys the line edit first, so the destructor does not
    // delete it twice.
    QPointer<InputLine> line_;
};

}  // namespace tavrin::platform::qt

/*
 * Holds no copy of the text, caret or selection: each call reads or sets them in the line edit.
 * Position and visibility come from the base class, and its change hooks push them to the widget.
 */
#include "platform/qt/QtTextBox.h"

#include <algorithm>

#include "platform/qt/DesignFont.h"
#include "platform/qt/InputLine.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {

QtTextBox::QtTextBox(const ControlDesign& design, QWidget* parent)
    : TextBox(design), line_(new InputLine(events, parent)) {
    line_->setObjectName(QString::fromStdString(design.name));
    // Set before textChanged is connected below, so that connection raises no Change for the
    // design's text.
    line_->setText(QString::fromStdU16String(design.caption));
    if (design.font) line_->setFont(DesignFont(*design.font));
    line_->setGeometry(ToPixels(Rect()));
    line_->setVisible(Visible());
    // Every change of the text, typed or set, once; setting the same text is no change.
    QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { Raise(events.Change); });
}

QtTextBox::~QtTextBox() { delete line_; }

std::u16string QtTextBox::Text() const { return line_->text().toStdU16String(); }

void QtTextBox::SetText(std::u16string_view text) {
    line_->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

std::int32_t QtTextBox::SelStart() const {
    // With a selection the cursor may stand at either end of it, so the selection's own start is
    // reported.
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void QtTextBox::SetSelStart(std::int32_t start) {
    line_->setCursorPosition(
        std::clamp<std::int32_t>(start, 0, static_cast<std::int32_t>(line_->text().size())));
}

std::int32_t QtTextBox::SelLength() const { return line_->selectionLength(); }

void QtTextBox::SetSelLength(std::int32_t length) {
    const std::int32_t start = SelStart();
    const std::int32_t size = static_cast<std::int32_t>(line_->text().size());
    // Cut to what follows the start: in a text of 5 with the start at 3, a length of 10 becomes 2,
    // and a negative one 0.
    length = std::clamp<std::int32_t>(length, 0, size - start);
    if (length == 0) {
        // Moving the cursor drops the selection while the start stays put.
        line_->setCursorPosition(start);
    } else {
        line_->setSelection(start, length);
    }
}

void QtTextBox::SetFocus() {
    line_->setFocus(Qt::OtherFocusReason);
    // In an inactive window the focus takes effect only once that window is activated.
    if (!line_->window()->isActiveWindow()) line_->activateWindow();
}

QWidget* QtTextBox::widget() const { return line_; }

void QtTextBox::GeometryChanged() { line_->setGeometry(ToPixels(Rect())); }

void QtTextBox::VisibilityChanged() { line_->setVisible(Visible()); }

}  // namespace tavrin::platform::qt

#include "platform/qt/QtButton.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QStyle>

#include "platform/qt/DesignFont.h"
#include "platform/qt/FocusFrame.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

// A classic button face: the design's colour, a raised 2 px border (sunken while pressed) and the
// focus frame while the button has the keyboard focus; the caption centred in black. Native styles
// ignore palette colours on buttons, and a style sheet of each button's own cost the window's start
// about 10 ms and 1 MB for its 45 buttons, so the face is painted here, as the sheet "border: 2px
// outset" drew it: light top and left edges and the edge colour below and right, mitred at the
// corners.
class FaceButton final : public QPushButton {
public:
    FaceButton(const QString& caption, std::uint32_t rgb, QWidget* parent)
        : QPushButton(caption, parent),
          face_(QColor::fromRgb(rgb)),
          edge_(face_.lighter(115)),
          light_(edge_.lighter()) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int w = width(), h = height();
        painter.fillRect(rect(), face_);
        const bool sunken = isDown();
        const QColor upper = sunken ? edge_ : light_;
        const QColor lower = sunken ? light_ : edge_;
        painter.setPen(Qt::NoPen);
        const QPoint top[] = {{0, 0}, {w, 0}, {w - kBorder, kBorder}, {kBorder, kBorder}};
        const QPoint left[] = {{0, 0}, {kBorder, kBorder}, {kBorder, h - kBorder}, {0, h}};
        const QPoint bottom[] = {
            {0, h}, {kBorder, h - kBorder}, {w - kBorder, h - kBorder}, {w, h}};
        const QPoint right[] = {{w, 0}, {w, h}, {w - kBorder, h - kBorder}, {w - kBorder, kBorder}};
        painter.setBrush(upper);
        painter.drawPolygon(top, 4);
        painter.drawPolygon(left, 4);
        painter.setBrush(lower);
        painter.drawPolygon(bottom, 4);
        painter.drawPolygon(right, 4);
        if (hasFocus()) PaintFocusFrame(painter, rect());

        QRect caption = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
        if (sunken)
            caption.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, nullptr, this),
                              style()->pixelMetric(QStyle::PM_ButtonShiftVertical, nullptr, this));
        painter.setPen(Qt::black);
        painter.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }

private:
    static constexpr int kBorder = 2;
    const QColor face_, edge_, light_;
};

QPushButton* MakeButton(const ControlDesign& design, QWidget* parent) {
    const QString caption = QString::fromStdU16String(design.caption);
    if (design.backColor) return new FaceButton(caption, *design.backColor, parent);
    return new QPushButton(caption, parent);
}

}  // namespace

QtButton::QtButton(const ControlDesign& design, QWidget* parent)
    : CommandButton(design), button_(MakeButton(design, parent)) {
    button_->setObjectName(Label(design));
    if (design.font) button_->setFont(DesignFont(*design.font));
    button_->setGeometry(ToPixels(Rect()));
    button_->setVisible(Visible());
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { Raise(events.Click); });
}

QtButton::~QtButton() { delete button_; }

QString QtButton::Label(const ControlDesign& design) {
    const QString name = QString::fromStdString(design.name);
    return design.index == kNotAnArray ? name
                                       : QStringLiteral("%1(%2)").arg(name).arg(design.index);
}

QWidget* QtButton::widget() const { return button_; }

void QtButton::GeometryChanged() { button_->setGeometry(ToPixels(Rect())); }

void QtButton::VisibilityChanged() { button_->setVisible(Visible()); }

}  // namespace tavrin::platform::qt

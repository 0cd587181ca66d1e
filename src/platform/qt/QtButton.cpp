#include "platform/qt/QtButton.h"

#include <QColor>
#include <QPushButton>

#include "platform/qt/DesignFont.h"
#include "platform/qt/FocusFrame.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

// Native styles ignore palette colours on buttons; a style sheet paints the face in every style.
// The outset border keeps the raised look of a classic button, inset while pressed. The keyboard
// focus shows as a black frame (FocusFrame.h).
QString FaceStyle(std::uint32_t rgb) {
    const QColor face = QColor::fromRgb(rgb);
    return QStringLiteral(
               "QPushButton { background-color: %1; color: black; border: 2px outset %2; padding: "
               "0; }"
               "QPushButton:focus { border: %3; }"
               "QPushButton:pressed { border: 2px inset %2; }")
        .arg(face.name(), face.lighter(115).name(), QLatin1String(kFocusFrame));
}

}  // namespace

QtButton::QtButton(const ControlDesign& design, QWidget* parent)
    : CommandButton(design),
      button_(new QPushButton(QString::fromStdU16String(design.caption), parent)) {
    button_->setObjectName(Label(design));
    if (design.font) button_->setFont(DesignFont(*design.font));
    if (design.backColor) button_->setStyleSheet(FaceStyle(*design.backColor));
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

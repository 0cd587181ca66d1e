#include "platform/qt/QtComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include "platform/qt/DesignFont.h"
#include "platform/qt/FocusFrame.h"
#include "platform/qt/Twips.h"

namespace tavrin::platform::qt {
namespace {

// The focus frame over the box's edge, outside the field its line edit covers.
class FramedComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        PaintFocusFrame(painter, rect());
    }
};

}  // namespace

QtComboBox::QtComboBox(const ControlDesign& design, QWidget* parent)
    : ComboBox(design), combo_(new FramedComboBox(parent)) {
    combo_->setObjectName(QString::fromStdString(design.name));
    combo_->setEditable(true);
    // Typing into the field never adds entries: the list is the design's.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::u16string& entry : design.list)
        combo_->addItem(QString::fromStdU16String(entry));
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString::fromStdU16String(design.caption));
    if (design.font) combo_->setFont(DesignFont(*design.font));
    combo_->setGeometry(ToPixels(Rect()));
    combo_->setVisible(Visible());

    // A pick from the list, also of the entry already selected.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
        listIndex_ = static_cast<std::int16_t>(index);
        Raise(events.Click);
    });
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                     [this] { listIndex_ = -1; });
}

QtComboBox::~QtComboBox() { delete combo_; }

void QtComboBox::SetListIndex(std::int16_t index) {
    if (index < -1 || index >= combo_->count()) return;
    listIndex_ = index;
    combo_->setCurrentIndex(index);
    Raise(events.Click);
}

QWidget* QtComboBox::widget() const { return combo_; }

void QtComboBox::GeometryChanged() { combo_->setGeometry(ToPixels(Rect())); }

void QtComboBox::VisibilityChanged() { combo_->setVisible(Visible()); }

}  // namespace tavrin::platform::qt

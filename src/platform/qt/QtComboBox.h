#pragma once
// A drop-down combo box of the real window: an editable QComboBox with the design's list.
#include <QPointer>

#include "platform/Controls.h"

class QComboBox;
class QWidget;

namespace tavrin::platform::qt {

class QtComboBox final : public ComboBox {
public:
    QtComboBox(const ControlDesign& design, QWidget* parent);
    ~QtComboBox() override;

    std::int16_t ListIndex() const override { return listIndex_; }
    void SetListIndex(std::int16_t index) override;

    QWidget* widget() const;

protected:
    void GeometryChanged() override;
    void VisibilityChanged() override;

private:
    QPointer<QComboBox> combo_;
    // The selected entry; typing into the text field selects none, whatever the list shows.
    std::int16_t listIndex_ = -1;
};

}  // namespace tavrin::platform::qt

#pragma once
// Up and Down in the input box bring back what was looked up earlier in this run, like a shell
// or an address bar. A lookup is a key, Enter or a site button that sent the main pane to a new
// address: the box's text then goes into the history (not a mode's prompt). The history lives
// in memory only and ends with the run.
//
// Up and Down keep giving the key handlers their key-down and key-press first, as every key
// does; the recall follows, once the box has left the key alone.
#include <QObject>
#include <QPointer>

#include "query/QueryHistory.h"

class QLineEdit;

namespace tavrin {

class Form1;

class QueryRecall final : public QObject {
public:
    // `box` is the widget of form1.Text1. Wraps the handlers form1 wired; call once.
    QueryRecall(Form1& form1, QLineEdit* box);

    const query::QueryHistory& history() const { return history_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Handler>
    void RecordLookupsOf(Handler& handler);
    void Record();
    void Show(const std::u16string& text);

    Form1& form1_;
    QPointer<QLineEdit> box_;
    query::QueryHistory history_;
};

}  // namespace tavrin

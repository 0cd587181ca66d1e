/*
 * Puts itself between the main form's wired handlers and the controls that raise them, and keeps a
 * history of looked-up texts. Each wrapped key or button handler compares the main pane's address
 * before and after it runs, and a change leads to Record. The window's event filter goes the other
 * way: it turns Up and Down into steps through that history and writes the result into the box.
 * The form must have wired its handlers before the constructor runs, because a handler assigned
 * later would replace the wrapper.
 */
#include "app/QueryRecall.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

#include "Form1/Form1.h"
#include "query/ModeCatalogue.h"

namespace tavrin {
namespace {

bool IsModePrompt(std::u16string_view text) {
    for (const query::ModeEntry& mode : query::ModeCatalogue())
        if (mode.prompt == text) return true;
    return false;
}

}  // namespace

QueryRecall::QueryRecall(Form1& form1, QLineEdit* box) : QObject(box), form1_(form1), box_(box) {
    RecordLookupsOf(form1.Text1.events.KeyDown);
    RecordLookupsOf(form1.Text1.events.KeyPress);
    for (platform::ButtonArray* row :
         {&form1.Command1, &form1.Command2, &form1.Command3, &form1.Command4})
        for (std::int16_t i = row->LBound(); i <= row->UBound(); ++i)
            RecordLookupsOf((*row)(i).events.Click);
    box->window()->installEventFilter(this);
}

// The handler runs as wired; a main pane sent elsewhere by it was a lookup.
template <typename Handler>
void QueryRecall::RecordLookupsOf(Handler& handler) {
    // The wired handler moves into the closure before the assignment replaces it. Wrapping one
    // twice would nest the wrappers and call Record twice for one lookup.
    handler = [this, wired = std::move(handler)](auto&&... args) {
        const std::u16string before = form1_.WebBrowser1.LocationURL();
        if (wired) wired(std::forward<decltype(args)>(args)...);
        if (form1_.WebBrowser1.LocationURL() != before) Record();
    };
}

void QueryRecall::Record() {
    const std::u16string text = form1_.Text1.Text();
    if (!IsModePrompt(text)) history_.Add(text);
}

void QueryRecall::Show(const std::u16string& text) {
    form1_.Text1.SetText(text);
    form1_.Text1.SetSelStart(static_cast<std::int32_t>(text.size()));
}

// Up and Down that the box left alone come on to the window.
bool QueryRecall::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !box_ || QApplication::focusWidget() != box_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrows on the numeric keypad carry KeypadModifier, so it is masked out; Shift+Up or
    // Ctrl+Down still passes through.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    std::optional<std::u16string> recalled;
    if (key->key() == Qt::Key_Up)
        recalled = history_.Older(form1_.Text1.Text());
    else if (key->key() == Qt::Key_Down)
        recalled = history_.Newer();
    else
        return false;
    if (recalled) Show(*recalled);
    // The key is consumed even when the history had nothing to give.
    return true;
}

}  // namespace tavrin

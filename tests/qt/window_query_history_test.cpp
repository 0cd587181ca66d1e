// Up and Down in the input box recall this run's lookups, like a shell: the key handlers still
// get their key-down for both keys, a mode's prompt is never recalled, lookups handed over by a
// later start or the bus join the typed ones, and the history is written nowhere: no file under
// $HOME or the temporary folder holds a looked-up text.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUuid>
#include <QWebEngineView>

#include "app/RemoteControl.h"
#include "support/AddressRedirect.h"
#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

// Files changed since `since` under `root` whose bytes hold `text`.
QStringList FilesHolding(const QString& root, const QByteArray& text, const QDateTime& since) {
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.lastModified() < since || file.size() > (64 << 20)) continue;
        QFile f(file.filePath());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text)) found << file.filePath();
    }
    return found;
}

TEST(QueryHistory, UpAndDownRecallTheLookupsOfThisRunAndNothingIsWritten) {
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    // Found nowhere by chance.
    const QString marker =
        QStringLiteral("hist") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    RealWindow w;
    LoopbackServer server;
    server.Serve("/page", TitledPage("page"));
    QWebEngineView* pane = w.view("WebBrowser1");
    // F5 on the word-lookup prompt looks the prompt up; the prompt is not kept.
    const QString prompt = w.text1()->text();
    QTest::keyClick(w.text1(), Qt::Key_F5);
    ASSERT_NE(w.form1.WebBrowser1.LocationURL(), u"");

    StartBrowsing(w);
    const QStringList lookups = {server.Url("/page?q=" + marker + "-1"),
                                 server.Url("/page?q=" + marker + "-2"),
                                 server.Url("/page?q=" + marker + "-3")};
    for (const QString& address : lookups) {
        LookUp(w, address);
        ASSERT_TRUE(Eventually(
            [&] { return pane->url().toString() == address && !pane->page()->isLoading(); }));
    }
    EventRecord record(w.form1);
    const struct {
        Qt::Key key;
        QString box;
    } keys[] = {
        {Qt::Key_Up, lookups[1]},   {Qt::Key_Up, lookups[0]},   {Qt::Key_Up, lookups[0]},
        {Qt::Key_Down, lookups[1]}, {Qt::Key_Down, lookups[2]}, {Qt::Key_Down, lookups[2]},
    };
    for (const auto& k : keys) {
        QTest::keyClick(w.text1(), k.key);
        EXPECT_EQ(w.text1()->text(), k.box);
        EXPECT_EQ(w.text1()->cursorPosition(), k.box.size());
    }
    // Every Up and Down still went through the key handlers.
    EXPECT_EQ(record.Count("KeyDown 38 0"), 3);
    EXPECT_EQ(record.Count("KeyDown 40 0"), 3);
    EXPECT_NE(w.text1()->text(), prompt);

    // A recalled text looks up as typed.
    QTest::keyClick(w.text1(), Qt::Key_Up);
    QTest::keyClick(w.text1(), Qt::Key_Up);
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), lookups[0].toStdU16String());

    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    const QByteArray utf16(reinterpret_cast<const char*>(marker.utf16()), marker.size() * 2);
    for (const QString& root : {QDir::homePath(), QDir::tempPath()})
        for (const QByteArray& form : {marker.toUtf8(), utf16})
            EXPECT_EQ(FilesHolding(root, form, start), QStringList()) << root.toStdString();
}

// A later `tavrin word` and the bus's Lookup are carried out by RemoteControl: Enter and a
// function key open their sites through different handlers, and both lookups are recalled in
// turn with the typed one.
TEST(QueryHistory, LookupsHandedOverFromOutsideAreRecalledWithTheTypedOnes) {
    RealWindow w;
    LoopbackServer server;
    server.Serve("/page", TitledPage("page"));
    const QString google =
        QStringLiteral("http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q=remote");
    AddressRedirect offline(w.toolkit.profile(), QUrl(google), QUrl(server.Url("/page")));
    RemoteControl control(w);

    StartBrowsing(w);
    const QString typed = server.Url("/page?q=typed");
    LookUp(w, typed);
    const QString entered = server.Url("/page?q=entered");
    control.Run({.command = cli::Request::Command::Lookup,
                 .mode = query::kWebBrowsing,
                 .key = cli::kEnterKey,
                 .text = entered});
    ASSERT_EQ(w.form1.WebBrowser1.LocationURL(), entered.toStdU16String());
    control.Run({.command = cli::Request::Command::Lookup, .mode = 3, .key = 2, .text = "remote"});
    ASSERT_EQ(w.form1.WebBrowser1.LocationURL(), google.toStdU16String());

    const struct {
        Qt::Key key;
        QString box;
    } keys[] = {
        {Qt::Key_Up, entered},
        {Qt::Key_Up, typed},
        {Qt::Key_Down, entered},
        {Qt::Key_Down, QStringLiteral("remote")},
    };
    for (const auto& k : keys) {
        QTest::keyClick(w.text1(), k.key);
        EXPECT_EQ(w.text1()->text(), k.box);
    }
}

}  // namespace
}  // namespace tavrin::testing

// What the user looks up stays between the window and the site: the real program, driven
// through X like a user (typing, Enter, function keys, site buttons, another mode), writes
// none of the query to its stdout or stderr, raw, escaped or as part of an address, even for
// pages that log their own address to the console; and it writes nothing under $HOME that holds
// the query (the browser profile keeps nothing on disk).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "Form1/Form1Design.h"
#include "platform/qt/Twips.h"
#include "query/SiteCatalogue.h"
#include "query/UTF8EncodeURI.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// Distinctive enough that no log line holds it by chance; a Chinese part for the escaped form.
const QString kQuery = QStringLiteral("zqxTracer词典");

// Every form the query could be written in.
QList<QByteArray> Traces() {
    const QByteArray encoded =
        QByteArray::fromStdString(query::UTF8EncodeURI(kQuery.toStdU16String()));
    return {
        "zqxharden",         // the ASCII part, in every form
        kQuery.toUtf8(),     // raw
        encoded.toLower(),   // escaped, any case
        QByteArray("词典"),  // the Chinese part alone
        QByteArray::fromRawData(reinterpret_cast<const char*>(u"zqxTracer"), 18)
            .toLower(),  // UTF-16
    };
}

QByteArray FirstTrace(QByteArray text) {
    text = text.toLower();
    for (const QByteArray& trace : Traces())
        if (text.contains(trace)) return trace;
    return {};
}

// A page such as many sites serve: it logs its own address, warns and throws.
QByteArray ChattyPage() {
    return R"(<title>site</title><script>
        console.log("visited " + location.href);
        console.warn(decodeURIComponent(location.href));
        console.error("search " + decodeURIComponent(location.search));
        setTimeout(() => { throw new Error("failed at " + location.href); });
    </script>site)";
}

QPoint CentreOf(const char* name, std::int16_t index = platform::kNotAnArray) {
    for (const platform::ControlDesign& c : form1::Form1Design().controls)
        if (c.name == name && c.index == index) return platform::qt::ToPixels(c.rect).center();
    return {};
}

void X(const QStringList& arguments) { RunX(QStringLiteral("xdotool"), arguments); }

void ClickAt(const QString& window, QPoint at) {
    X({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    // The program runs in a process of its own: a click that opens nothing leaves no marker here.
    QTest::qWait(200);
}

void TypeQuery(const QString& window) {
    ClickAt(window, CentreOf("Text1"));  // selects the prompt
    X({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), kQuery});
}

void Keys(const QStringList& keys) {
    for (const QString& key : keys) {
        X({QStringLiteral("key"), key});
        // Sent back to back, keys after a navigation were seen lost; most open nothing to wait for.
        QTest::qWait(150);
    }
}

TEST(QueryPrivacy, QueryIsNeitherPrintedNorWrittenUnderHome) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    LoopbackServer proxy;  // every site, as far as the program can tell
    for (const query::SiteEntry& site : query::SiteCatalogue()) {
        const QString address = Q(query::SiteAddress(site.mode, site.index, u"x", "x").address);
        proxy.Serve(QUrl(address).path(), ChattyPage());
    }
    QTemporaryDir home;
    QProcessEnvironment env;
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
               QStringLiteral("--proxy-server=") + proxy.Url().mid(7).chopped(1));
    ProgramRun tavrin(home.path(), env);
    const QString id = tavrin.WaitForWindow();
    ASSERT_FALSE(id.isEmpty()) << tavrin.Output().toStdString();
    QTest::qWait(1000);  // the program's start-up, seen from outside its process only as a window

    // Word lookup: Enter, every function key, a few site buttons.
    TypeQuery(id);
    Keys({QStringLiteral("Return"), QStringLiteral("F1"), QStringLiteral("F2"),
          QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F6"), QStringLiteral("F7"),
          QStringLiteral("F8"), QStringLiteral("F9"), QStringLiteral("F10"), QStringLiteral("F11"),
          QStringLiteral("F12")});
    for (std::int16_t button : {1, 3, 5}) ClickAt(id, CentreOf("Command1", button));
    // Search engines (three entries down the mode list): Enter and a button of that row.
    ClickAt(id, CentreOf("Combo1"));
    Keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
          QStringLiteral("Return")});
    TypeQuery(id);
    Keys({QStringLiteral("Return"), QStringLiteral("F5")});

    const auto reached = [&](const char* host) {
        for (const QString& request : proxy.Requests())
            if (request.contains(QLatin1String(host)) &&
                request.contains(QStringLiteral("zqxTracer")))
                return true;
        return false;
    };
    // The query did go out: from Enter, from function keys, from buttons, in both modes.
    for (const char* host : {"www.dreye.com.cn", "dict.baidu.com", "dict.cnki.net",
                             "dict.youdao.com", "www.baidu.com", "www.soso.com"})
        EXPECT_TRUE(Eventually([&] { return reached(host); }, 10000))
            << host << "\n"
            << proxy.Requests().join(u'\n').toStdString();
    QTest::qWait(1500);  // the pages' console messages
    if (const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR"); !dir.isEmpty())
        RunX(QStringLiteral("import"),
             {QStringLiteral("-window"), id, dir + QStringLiteral("/program-query.png")});

    ASSERT_TRUE(RequestClose(id));
    EXPECT_TRUE(tavrin.WaitForCleanExit());
    const QByteArray output = tavrin.Output();
    EXPECT_EQ(FirstTrace(output), QByteArray()) << output.toStdString();

    QStringList written;
    for (QDirIterator it(home.path(), QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        written << path.mid(home.path().size());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(FirstTrace(file.readAll()), QByteArray()) << path.toStdString();
    }
    qInfo("written under $HOME: %s", qPrintable(written.join(u' ')));
}

}  // namespace
}  // namespace tavrin::testing

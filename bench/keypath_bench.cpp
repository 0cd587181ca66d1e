// From a key in the input box to the navigation it issues, on the in-memory toolkit: the cost of
// the window logic itself (encoding, lookup, address, bookkeeping), without a browser.
#include <benchmark/benchmark.h>

#include "Form1/Form1.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

using namespace tavrin;
using namespace tavrin::platform::headless;

struct Window {
    Window(std::int16_t mode, std::u16string_view input) {
        form1.Show();
        form1.Combo1.SetListIndex(mode);
        form().TextBoxNamed("Text1").SetText(input);
        form().MoveFocus("Text1");
        toolkit.journal().SetRecording(false);
    }
    HeadlessForm& form() { return toolkit.WindowOf(form1.Me.hWnd()); }
    HeadlessToolkit toolkit;
    Module1 module1;
    Form1 form1{toolkit, module1};
};

constexpr char16_t kMixedQuery[] = u"中文 dictionary 查询 word";

// F3 in word lookup: encode, look up, Navigate, select all, focus, counter refresh.
void BM_FunctionKeyToNavigate(benchmark::State& state) {
    Window w(0, kMixedQuery);
    for (auto _ : state) {
        w.form().PressKey(VK_F1 + 2);
        benchmark::DoNotOptimize(w.form1.WebBrowser1.LocationURL().size());
    }
}
BENCHMARK(BM_FunctionKeyToNavigate);

// Enter in search engines: the raw-text address built from the first row.
void BM_EnterToNavigate(benchmark::State& state) {
    Window w(3, kMixedQuery);
    for (auto _ : state) {
        w.form().PressKey(VK_RETURN, 0, u'\r');
        benchmark::DoNotOptimize(w.form1.WebBrowser1.LocationURL().size());
    }
}
BENCHMARK(BM_EnterToNavigate);

// A key that opens nothing: the bookkeeping every keystroke pays.
void BM_PlainKeyBookkeeping(benchmark::State& state) {
    Window w(0, kMixedQuery);
    for (auto _ : state) {
        w.form().PressKey(VK_LEFT);
        benchmark::DoNotOptimize(w.form1.EncodedQuery.size());
    }
}
BENCHMARK(BM_PlainKeyBookkeeping);

}  // namespace

BENCHMARK_MAIN();

// UTF8EncodeURI against the obvious Qt way of doing the same job and against a plain copy of
// the output. Every benchmark reports the output bytes it produces per second, so the figures
// of one input compare directly.
#include "query/UTF8EncodeURI.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using tavrin::query::UTF8EncodeURI;

namespace {

// A query as typed: Chinese with an English word, 20 code units.
const std::u16string& ShortQuery() {
    static const std::u16string text = u"牛津高阶英汉 Oxford 双解词典 a";
    return text;
}

// A pasted document of 1 MiB (UTF-16): runs of common Chinese characters with full-width
// punctuation, an English word now and then, spaces around it. Same text on every run.
const std::u16string& Paste() {
    static const std::u16string text = [] {
        std::uint32_t seed = 12345;
        auto next = [&seed](std::uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        std::u16string t;
        const std::size_t size = (1u << 20) / sizeof(char16_t);
        while (t.size() < size) {
            for (std::uint32_t i = 0, run = 4 + next(20); i < run; ++i)
                t += static_cast<char16_t>(0x4E00 + next(0x5000));
            if (next(4) == 0) {
                t += u' ';
                for (std::uint32_t i = 0, len = 2 + next(8); i < len; ++i)
                    t += static_cast<char16_t>(u'a' + next(26));
                t += u' ';
            } else {
                t += next(3) == 0 ? u'。' : u'，';
            }
        }
        t.resize(size);
        return t;
    }();
    return text;
}

// The paste's 16-unit blocks again, those of sixteen three-byte characters first, then the
// others in their order: the same work with the kinds of block grouped, so that the encoder's
// guess at each block's kind is right. Set against the paste, it shows what the wrong guesses
// at the changes of kind cost.
const std::u16string& PasteGrouped() {
    static const std::u16string text = [] {
        const std::u16string& paste = Paste();
        std::u16string threeByte, others;
        for (std::size_t i = 0; i + 16 <= paste.size(); i += 16) {
            bool allThree = true;
            for (std::size_t j = i; j < i + 16; ++j) {
                const char16_t u = paste[j];
                if (u < 0x800 || (u >= 0xD800 && u < 0xE000)) allThree = false;
            }
            (allThree ? threeByte : others).append(paste, i, 16);
        }
        return threeByte + others;
    }();
    return text;
}

// The two kinds the paste is made of, each alone at the same size: ASCII words with spaces
// (kept as they are) and common Chinese characters (nine output bytes each).
const std::u16string& AsciiOnly() {
    static const std::u16string text = [] {
        std::u16string t;
        while (t.size() < (1u << 19)) t += u"the quick brown fox jumps over a lazy dog ";
        t.resize(1u << 19);
        return t;
    }();
    return text;
}

const std::u16string& ChineseOnly() {
    static const std::u16string text = [] {
        std::u16string t;
        for (std::uint32_t i = 0, seed = 54321; i < (1u << 19); ++i) {
            seed = seed * 1664525u + 1013904223u;
            t += static_cast<char16_t>(0x4E00 + (seed >> 8) % 0x5000);
        }
        return t;
    }();
    return text;
}

// Every ASCII byte left as it is, as UTF8EncodeURI does.
const QByteArray& AllAscii() {
    static const QByteArray bytes = [] {
        QByteArray b;
        for (int c = 0; c < 0x80; ++c) b.append(static_cast<char>(c));
        return b;
    }();
    return bytes;
}

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray QtEncode(const QString& text) { return text.toUtf8().toPercentEncoding(AllAscii()); }

void Encode(benchmark::State& state, const std::u16string& input) {
    const std::size_t outSize = UTF8EncodeURI(input).size();
    for (auto _ : state) benchmark::DoNotOptimize(UTF8EncodeURI(input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * outSize));
}

// One of the narrower x86-64 paths by name, for processors without AVX-512 (this one has them
// all; UTF8EncodeURI takes the widest).
void EncodeOn(benchmark::State& state, const std::u16string& input,
              tavrin::query::detail::SimdPath path) {
    if (!tavrin::query::detail::HasPath(path)) {
        state.SkipWithError("this processor lacks the path");
        return;
    }
    const std::size_t outSize = tavrin::query::detail::UTF8EncodeURIOn(path, input).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrin::query::detail::UTF8EncodeURIOn(path, input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * outSize));
}

// The Qt path from the text a widget would hold: UTF-16 to UTF-8, then percent-encoding.
void QtPath(benchmark::State& state, const std::u16string& input) {
    const QString text = ToQString(input);
    const std::size_t outSize = static_cast<std::size_t>(QtEncode(text).size());
    for (auto _ : state) benchmark::DoNotOptimize(QtEncode(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * outSize));
}

// Qt's percent-encoding step alone, the UTF-8 bytes made beforehand.
void QtPercentOnly(benchmark::State& state, const std::u16string& input) {
    const QByteArray utf8 = ToQString(input).toUtf8();
    const std::size_t outSize = static_cast<std::size_t>(utf8.toPercentEncoding(AllAscii()).size());
    for (auto _ : state) benchmark::DoNotOptimize(utf8.toPercentEncoding(AllAscii()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * outSize));
}

// The floor: copying an output of the same size into a buffer that already exists.
void Memcpy(benchmark::State& state, const std::u16string& input) {
    const std::string source = UTF8EncodeURI(input);
    std::vector<char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

BENCHMARK_CAPTURE(Encode, query20, ShortQuery());
BENCHMARK_CAPTURE(QtPath, query20, ShortQuery());
BENCHMARK_CAPTURE(QtPercentOnly, query20, ShortQuery());
BENCHMARK_CAPTURE(Memcpy, query20, ShortQuery());
BENCHMARK_CAPTURE(Encode, paste1MiB, Paste());
BENCHMARK_CAPTURE(QtPath, paste1MiB, Paste());
BENCHMARK_CAPTURE(QtPercentOnly, paste1MiB, Paste());
BENCHMARK_CAPTURE(Memcpy, paste1MiB, Paste());
BENCHMARK_CAPTURE(EncodeOn, Sse2_query20, ShortQuery(), tavrin::query::detail::SimdPath::Sse2);
BENCHMARK_CAPTURE(EncodeOn, Avx2_query20, ShortQuery(), tavrin::query::detail::SimdPath::Avx2);
BENCHMARK_CAPTURE(EncodeOn, Sse2_paste1MiB, Paste(), tavrin::query::detail::SimdPath::Sse2);
BENCHMARK_CAPTURE(EncodeOn, Avx2_paste1MiB, Paste(), tavrin::query::detail::SimdPath::Avx2);
BENCHMARK_CAPTURE(Encode, pasteGrouped1MiB, PasteGrouped());
BENCHMARK_CAPTURE(Memcpy, pasteGrouped1MiB, PasteGrouped());
BENCHMARK_CAPTURE(Encode, ascii1MiB, AsciiOnly());
BENCHMARK_CAPTURE(Memcpy, ascii1MiB, AsciiOnly());
BENCHMARK_CAPTURE(Encode, chinese1MiB, ChineseOnly());
BENCHMARK_CAPTURE(Memcpy, chinese1MiB, ChineseOnly());

// The comparison is only fair if both produce the same text; checked once, untimed.
bool SameOutput() {
    bool same = true;
    for (const std::u16string* input :
         {&ShortQuery(), &Paste(), &PasteGrouped(), &AsciiOnly(), &ChineseOnly()}) {
        const std::string ours = UTF8EncodeURI(*input);
        const QByteArray qt = QtEncode(ToQString(*input));
        if (ours != std::string(qt.constData(), static_cast<std::size_t>(qt.size()))) same = false;
        std::fprintf(stderr, "input %zu code units -> %zu output bytes, %s\n", input->size(),
                     ours.size(), same ? "same as Qt" : "DIFFERENT from Qt");
    }
    // Lone surrogates are where the two may part: show both.
    const std::u16string lone{u'a', 0xD800, u'b', 0xDC00};
    std::fprintf(stderr, "lone surrogates: ours \"%s\", Qt \"%s\"\n", UTF8EncodeURI(lone).c_str(),
                 QtEncode(ToQString(lone)).constData());
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (ShortQuery().size() != 20 || !SameOutput()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "cli/Request.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>

namespace tavrin::cli {

QString CapText(const QString& text) {
    // Most text is far below the cap; only a long one is measured character by character.
    if (text.size() * 3 <= kMaxTextBytes) return text;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t c =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const int width = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + width > kMaxTextBytes) break;
        bytes += width;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

bool IsCarriableStartupId(const QByteArray& id) {
    if (id.isEmpty() || id.size() > kMaxStartupIdBytes) return false;
    if (std::any_of(id.begin(), id.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 || b == 0x7f;
        }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder(id);
    return !decoder.hasError();
}

Request AsTyped(Request request) {
    if (request.command != Request::Command::Lookup || request.source != Request::Source::Arguments)
        return request;
    request.text = CapText(request.text.simplified());
    // Nothing to look up: the window only comes up, for the launch the lookup came with.
    if (request.text.isEmpty())
        return Request{.command = Request::Command::Show, .startupId = request.startupId};
    return request;
}

}  // namespace tavrin::cli

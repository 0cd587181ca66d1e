/*
 * Packs requests and answers into bytes for the connection between two starts of the program, and
 * unpacks them again. A frame is a four-byte big-endian length and a payload; FrameReader collects
 * one from whatever pieces arrive, and the decoders take the payload without the length. A
 * request's payload is an optional startup id, a command letter and, for a lookup, a mode byte, a
 * key byte and UTF-8 text. The decoders check sizes before reading and return nullopt for a
 * payload that breaks the layout.
 */
#include "cli/InstanceMessage.h"

#include <QStringDecoder>
#include <QtEndian>
#include <array>

#include "cli/SiteKeys.h"

namespace tavrin::cli {
namespace {

// Means that the request names no mode; kModeCount must not grow past 255, or a real mode would
// share this value.
constexpr unsigned char kCurrentMode = 255;
// Must differ from the letters in kLetters, since the first byte alone tells an id from a command.
constexpr char kStartupIdMark = 'I';

struct CommandLetter {
    Request::Command command;
    char letter;
};
constexpr std::array kLetters{
    CommandLetter{Request::Command::Show, 'S'},
    CommandLetter{Request::Command::Toggle, 'T'},
    CommandLetter{Request::Command::Quit, 'Q'},
    CommandLetter{Request::Command::Lookup, 'L'},
};

QByteArray Framed(const QByteArray& payload) {
    QByteArray frame(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), frame.data());
    return frame + payload;
}

std::optional<QString> StrictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so hasError() has to be asked
    // after this line. Stateless makes a character cut off at the end an error instead of keeping
    // its bytes for a next call.
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

QByteArray EncodeRequest(const Request& request) {
    QByteArray payload;
    // An id that fails the check is left out and the request goes without it. Its size travels in
    // one byte, so the check must not admit more than 255 bytes.
    if (IsCarriableStartupId(request.startupId)) {
        payload += kStartupIdMark;
        payload += static_cast<char>(request.startupId.size());
        payload += request.startupId;
    }
    for (const CommandLetter& l : kLetters)
        if (l.command == request.command) payload += l.letter;
    if (request.command == Request::Command::Lookup) {
        // A lookup of "ab" with F2 in mode 3 gives the payload L, 3, 2, a, b, framed with the
        // length 0, 0, 0, 5.
        payload += static_cast<char>(request.mode ? *request.mode : kCurrentMode);
        payload += static_cast<char>(request.key);
        payload += CapText(request.text).toUtf8();
    }
    return Framed(payload);
}

std::optional<Request> DecodeRequest(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaxRequestBytes) return std::nullopt;
    Request request;
    QByteArrayView payload(bytes);
    if (payload.front() == kStartupIdMark) {
        if (payload.size() < 2) return std::nullopt;
        const auto length = static_cast<unsigned char>(payload.at(1));
        if (payload.size() < 2 + length) return std::nullopt;
        request.startupId = payload.sliced(2, length).toByteArray();
        if (!IsCarriableStartupId(request.startupId)) return std::nullopt;
        payload = payload.sliced(2 + length);
    }
    // Measured after the id is cut off, so an id takes nothing from the room for the text; the 3
    // is letter, mode and key.
    if (payload.isEmpty() || payload.size() > 3 + kMaxTextBytes) return std::nullopt;
    bool known = false;
    for (const CommandLetter& l : kLetters) {
        if (l.letter == payload.at(0)) {
            request.command = l.command;
            known = true;
        }
    }
    if (!known) return std::nullopt;
    if (request.command != Request::Command::Lookup) {
        // Commands other than a lookup are a single letter, and trailing bytes make the request
        // invalid.
        if (payload.size() != 1) return std::nullopt;
        return request;
    }
    if (payload.size() < 3) return std::nullopt;
    const auto mode = static_cast<unsigned char>(payload.at(1));
    const auto key = static_cast<unsigned char>(payload.at(2));
    if (mode != kCurrentMode) {
        if (mode >= kModeCount) return std::nullopt;
        request.mode = mode;
    }
    if (key > 12) return std::nullopt;
    request.key = key;
    const std::optional<QString> text = StrictUtf8(payload.sliced(3));
    if (!text) return std::nullopt;
    request.text = *text;
    return request;
}

QByteArray EncodeAnswer(const Answer& answer) {
    // The status travels as one unsigned byte, so just 0 to 255 arrive unchanged.
    QByteArray payload(1, static_cast<char>(answer.status));
    payload += answer.message.toUtf8().left(kMaxAnswerBytes - 1);
    return Framed(payload);
}

std::optional<Answer> DecodeAnswer(const QByteArray& payload) {
    if (payload.isEmpty() || payload.size() > kMaxAnswerBytes) return std::nullopt;
    const std::optional<QString> message = StrictUtf8(QByteArrayView(payload).sliced(1));
    // A message cut inside a character still says enough.
    return Answer{static_cast<unsigned char>(payload.at(0)),
                  message ? *message : QString::fromUtf8(payload.mid(1))};
}

// The unsigned length is widened to 64 bits, so a huge one stays positive and fails the limit
// instead of passing for the -1 of an unfinished header.
qint64 FrameReader::Length() const {
    return buffer_.size() < 4 ? -1 : qFromBigEndian<quint32>(buffer_.constData());
}

FrameReader::State FrameReader::Append(const QByteArray& bytes) {
    // Never more than one frame is kept, however much a peer sends.
    QByteArrayView rest(bytes);
    if (buffer_.size() < 4) {
        const qsizetype header = qMin<qsizetype>(4 - buffer_.size(), rest.size());
        buffer_ += rest.first(header);
        rest = rest.sliced(header);
        if (buffer_.size() < 4) return State::Incomplete;
    }
    // Decided from the header alone, before a byte of the payload is stored.
    if (Length() > maxPayload_) return State::Oversized;
    // With a length of 5 and two payload bytes in hand, ten more bytes add three and complete the
    // frame at 9; the other seven are dropped.
    buffer_ += rest.first(qMin<qsizetype>(4 + Length() - buffer_.size(), rest.size()));
    return buffer_.size() == 4 + Length() ? State::Complete : State::Incomplete;
}

}  // namespace tavrin::cli

#pragma once
// The messages between a starting program and the running instance, on the instance's local
// socket: each is a 4-byte big-endian length and that many bytes. A request is one letter
// (S show, T toggle, Q quit, L lookup); a lookup adds its mode (255: the current one), its key
// and its text in UTF-8. A request with a launcher's startup ID comes after "I", the ID's length
// in one byte and the ID; one without is the same bytes as before IDs were carried. The answer
// is a status (0 done, 2 bad use) and a message in UTF-8.
#include <QByteArray>
#include <QString>
#include <optional>

#include "cli/Request.h"

namespace tavrin::cli {

// A request never needs more: the startup ID with its two bytes of header, three bytes of
// header and the capped text.
inline constexpr int kMaxRequestBytes = 2 + kMaxStartupIdBytes + 3 + kMaxTextBytes;
inline constexpr int kMaxAnswerBytes = 4096;

// A startup ID that IsCarriableStartupId refuses is left out.
QByteArray EncodeRequest(const Request& request);
// Nothing for a payload that is no well-formed request: unknown letter, a mode or key out of
// range, text that is not UTF-8 or longer than the cap, a startup ID that could not have been
// sent, bytes left over.
std::optional<Request> DecodeRequest(const QByteArray& payload);

struct Answer {
    int status = 0;
    QString message;
};
QByteArray EncodeAnswer(const Answer& answer);
std::optional<Answer> DecodeAnswer(const QByteArray& payload);

// Gathers one framed message from bytes that may arrive in pieces.
class FrameReader {
public:
    explicit FrameReader(int maxPayload) : maxPayload_(maxPayload) {}
    enum class State { Incomplete, Complete, Oversized };
    State Append(const QByteArray& bytes);
    // The payload, once Complete; bytes after it are not read.
    QByteArray Payload() const { return buffer_.mid(4, Length()); }

private:
    qint64 Length() const;
    int maxPayload_;
    QByteArray buffer_;
};

}  // namespace tavrin::cli

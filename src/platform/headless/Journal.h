#pragma once
// What the program asked of the in-memory toolkit, in order: one line per platform call that has
// an effect outside the logic ("Navigate WebBrowser1 http://...", "SetWindowPos HWND_TOPMOST").
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::platform::headless {

class Journal {
public:
    void Add(std::string entry) {
        if (recording_) entries_.push_back(std::move(entry));
    }
    // Benchmarks turn recording off so that the record does not grow with the run.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    void Clear() { entries_.clear(); }
    const std::vector<std::string>& Entries() const { return entries_; }
    // The entries that begin with `prefix`, in order.
    std::vector<std::string> Matching(std::string_view prefix) const;
    std::size_t Count(std::string_view prefix) const { return Matching(prefix).size(); }
    // Position of the first entry beginning with `prefix`, or -1.
    long IndexOf(std::string_view prefix) const;

private:
    std::vector<std::string> entries_;
    bool recording_ = true;
};

std::string Utf8(std::u16string_view text);
// A length as the journal writes it: "7485", "12.5".
std::string Number(float v);

}  // namespace tavrin::platform::headless

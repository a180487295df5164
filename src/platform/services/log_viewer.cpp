/*
 * Shows the log's kept lines in a panel, one page at a time. The paging state is `linesBack_`:
 * opening and paging change it, then Refresh clamps it and rebuilds the page and its position
 * label. Refresh also remembers the log sequence it saw, which lets Update redraw only when new
 * lines have come.
 */
#include "platform/services/log_viewer.h"

#include <algorithm>

#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

REGISTER_TYPE(LogViewer) {
  type.Field("panel", &LogViewer::panel);
  type.Field("lines", &LogViewer::lines);
  type.Field("position", &LogViewer::position);
  type.Property("ShownLines", &LogViewer::ShownLines);
  type.Op("GestureTap", &LogViewer::GestureTap);
  type.Op("Open", &LogViewer::Open);
  type.Op("Close", &LogViewer::Close);
  type.Op("Older", &LogViewer::Older);
  type.Op("Newer", &LogViewer::Newer);
}

namespace {
// Control characters would break the page's rows; a cut line ends in an ellipsis.
std::string ShownLine(const std::string& line) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < line.size() && chars < LogViewer::kLineChars; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    out += c < 0x20 || c == 0x7f ? ' ' : line[i];
    // UTF-8 continuation bytes look like 10xxxxxx and are not counted. The count rises on a
    // character's first byte, so the last character's remaining bytes are copied below before the
    // ellipsis.
    if ((c & 0xc0) != 0x80) ++chars;  // count characters, not the bytes of one
    if (chars == LogViewer::kLineChars && i + 1 < line.size()) {
      while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xc0) == 0x80)
        out += line[++i];
      out += "\xE2\x80\xA6";
    }
  }
  return out;
}
}  // namespace

void LogViewer::GestureTap() {
  const double now = Time::UnscaledNow();
  // The window slides: with taps at 0, 0.5, 1, 1.5 and 2.5 seconds, the first has expired by the
  // fifth, leaving four and no opening.
  taps_.erase(std::remove_if(taps_.begin(), taps_.end(), [&](double t) { return now - t > kGestureSeconds; }),
              taps_.end());
  taps_.push_back(now);
  if (static_cast<int>(taps_.size()) < kGestureTaps) return;
  // Without this, a sixth quick tap would open the viewer again.
  taps_.clear();
  Open();
}

void LogViewer::Open() {
  // An unset gate refuses too; it is tested first because calling an empty function throws.
  if (!allowed || !allowed()) {
    Log::Write("Log viewer: this device may not open it");
    return;
  }
  linesBack_ = 0;
  if (panel) panel->SetActive(true);
  Refresh();
}

void LogViewer::Close() {
  if (panel) panel->SetActive(false);
}

bool LogViewer::IsOpen() const {
  return panel && panel->IsActiveInHierarchy();
}

void LogViewer::Older() {
  linesBack_ += kPageLines;
  Refresh();
}

void LogViewer::Newer() {
  linesBack_ = std::max<int64_t>(0, linesBack_ - kPageLines);
  Refresh();
}

void LogViewer::Update() {
  // The newest page follows the log; an older page stays where the player put it.
  if (IsOpen() && linesBack_ == 0 && Log::NextSequence() != shownSequence_) Refresh();
}

void LogViewer::Refresh() {
  uint64_t next = 0;
  const std::vector<std::string> all = Log::Since(0, &next);
  shownSequence_ = next;
  const int64_t total = static_cast<int64_t>(all.size());
  // Older adds a page without checking, so the limit is applied here: with 100 lines, 120 back
  // becomes 99 and the page holds just the oldest line.
  linesBack_ = std::clamp<int64_t>(linesBack_, 0, std::max<int64_t>(0, total - 1));
  const int64_t end = total - linesBack_;
  const int64_t begin = std::max<int64_t>(0, end - kPageLines);
  std::string page;
  for (int64_t i = begin; i < end; ++i) {
    if (!page.empty()) page += '\n';
    page += ShownLine(all[static_cast<size_t>(i)]);
  }
  shownLines_ = static_cast<int32_t>(end - begin);
  if (lines) lines->text = page;
  if (position) {
    const uint64_t first = next - static_cast<uint64_t>(total);  // sequence of the oldest kept line
    position->text = total == 0 ? "No lines yet"
                                : "Lines " + std::to_string(first + begin + 1) + "-" +
                                      std::to_string(first + end) + " of " + std::to_string(next);
  }
}

/*
 * Keeps an undo history for two pictures. kinds_ is a timeline indexed from 1: kinds_[i] says
 * which picture step i changed, and position_ is the current step. Each picture has a list of JPEG
 * snapshots, and its index points at the one now shown. Recording cuts off the redo tail and
 * appends a step. Undo and redo move the index of the picture the timeline names and restore that
 * snapshot. CleanHistory removes the oldest step whenever the entry count or the byte total in
 * bytes_ runs over its bound.
 */
#include "app/history.h"

#include <algorithm>

#include "platform/imageio/imageio.h"

namespace ol {

namespace {
constexpr int kSnapshotQuality = 92;
}

void History::SaveToHistory(int kind, Document& doc, const std::string& effectName) {
  // Dropping the oldest step first keeps record from pushing position_ past kMaxEntries.
  if (position_ >= kMaxEntries) CleanHistory();
  if (kind == kHistorySource) {
    record(kind, doc.source, doc.ImageName, doc.StatusName);
    ComputeAverageColour(doc.source, doc.average);
  } else if (kind == kHistoryDrawing) {
    // A drawing that is only a copy of the source is stored with an empty name.
    record(kind, doc.drawing, doc.ResultIsSourceCopy ? std::string() : effectName);
  }
  while (bytes_ > budget_ && position_ > 2) CleanHistory();
  // Undo is offered only from the third step on.
  if (position_ >= 3) undoAvailable_ = true;
  refreshRedo();
}

void History::record(int kind, const Raster& picture, const std::string& name,
                     const std::string& statusName) {
  dropEntriesAfterPosition();
  Snapshots& s = of(kind);
  ++position_;
  ++s.index;
  // kinds_ has two slots beyond kMaxEntries. Slot 0 is unused, and canRedo can read position_ + 1
  // even when position_ equals kMaxEntries.
  kinds_[position_] = kind;
  Snapshot snap{
      picture.empty() ? std::vector<std::uint8_t>{} : imageio::EncodeJpeg(picture, kSnapshotQuality), name,
      statusName};
  bytes_ += snap.jpeg.size();
  s.items.push_back(std::move(snap));
}

// The undone steps cannot be redone once a new step is recorded.
void History::dropEntriesAfterPosition() {
  // Clearing the timeline past position_ makes canRedo see kind 0 there.
  std::fill(kinds_.begin() + position_ + 1, kinds_.end(), 0);
  for (Snapshots& s : snapshots_)
    while (static_cast<int>(s.items.size()) > s.index + 1) {
      bytes_ -= s.items.back().jpeg.size();
      s.items.pop_back();
    }
}

bool History::canRedo() const {
  const int kind = kinds_[position_ + 1];
  if (kind == 0) return false;
  const Snapshots& s = snapshots_[kind - 1];
  return s.index + 1 < static_cast<int>(s.items.size());
}

void History::restore(int kind, Document& doc) {
  const Snapshot& snap = of(kind).items[of(kind).index];
  Raster picture = snap.jpeg.empty() ? Raster() : imageio::Decode(snap.jpeg);
  if (kind == kHistorySource) {
    doc.source = std::move(picture);
    doc.ImageName = snap.name;
    doc.StatusName = snap.statusName;
    ComputeAverageColour(doc.source, doc.average);
  } else {
    doc.drawing = std::move(picture);
    doc.EffectName = snap.name;
  }
}

void History::renameEffects(const std::function<std::string(const std::string&)>& rename) {
  for (Snapshot& snap : of(kHistoryDrawing).items) snap.name = rename(snap.name);
}

void History::markDrawingKept() {
  Snapshots& s = of(kHistoryDrawing);
  if (s.index >= 0) s.items[s.index].kept = true;
}

bool History::drawingChangedSinceKept() const {
  const Snapshots& s = snapshots_[kHistoryDrawing - 1];
  return s.index < 0 || !s.items[s.index].kept;
}

Raster History::CurrentResult() const {
  const Snapshots& s = snapshots_[kHistoryDrawing - 1];
  if (s.index < 0 || s.items[s.index].jpeg.empty()) return Raster();
  return imageio::Decode(s.items[s.index].jpeg);
}

void History::undo(Document& doc) {
  int kind = kinds_[position_];
  if (kind != 0) {
    Snapshots& s = of(kind);
    // A picture's first snapshot is never stepped past. At index 0 neither the index nor position_
    // moves, and the same snapshot is restored again.
    if (s.index > 0) --s.index, --position_;
    if (s.index >= 0) restore(kind, doc);
  }
  if (position_ <= 2) undoAvailable_ = false;
  refreshRedo();
}

void History::redo(Document& doc) {
  if (!canRedo()) return;
  ++position_;
  int kind = kinds_[position_];
  ++of(kind).index;
  restore(kind, doc);
  if (position_ >= 2) undoAvailable_ = true;
  refreshRedo();
}

void History::CleanHistory() {
  int kind = kinds_[1];
  // The timeline shifts left by one step. Its oldest step is always the front of that picture's
  // list, so that snapshot is erased and the index moves with the list.
  std::copy(kinds_.begin() + 2, kinds_.end(), kinds_.begin() + 1);
  kinds_.back() = 0;
  --position_;
  if (kind == 0) return;
  Snapshots& s = of(kind);
  bytes_ -= s.items.front().jpeg.size();
  s.items.erase(s.items.begin());
  --s.index;
}

}  // namespace ol

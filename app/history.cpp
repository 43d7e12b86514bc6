#include "app/history.h"

#include "platform/imageio/imageio.h"

namespace ol {

namespace {
constexpr int kSnapshotQuality = 92;
}

void History::SaveToHistory(int kind, Document& doc, const std::string& effectName) {
  if (position_ >= kMaxEntries) CleanHistory();
  if (kind == kHistorySource) {
    record(kind, doc.source, doc.ImageName);
    ComputeAverageColour(doc.source, doc.average);
  } else if (kind == kHistoryDrawing) {
    record(kind, doc.drawing, doc.ResultIsSourceCopy ? std::string() : effectName);
  }
  while (bytes_ > budget_ && position_ > 2) CleanHistory();
  if (position_ >= 3) undoAvailable_ = true;
  refreshRedo();
}

void History::record(int kind, const Raster& picture, const std::string& name) {
  Snapshots& s = of(kind);
  ++position_;
  ++s.index;
  kinds_[position_] = kind;
  Snapshot snap{picture.empty() ? std::vector<std::uint8_t>{} : imageio::EncodeJpeg(picture, kSnapshotQuality),
                name};
  bytes_ += snap.jpeg.size();
  if (s.index < static_cast<int>(s.items.size())) {
    bytes_ -= s.items[s.index].jpeg.size();
    s.items[s.index] = std::move(snap);
  } else {
    s.items.push_back(std::move(snap));
  }
}

void History::restore(int kind, Document& doc) {
  const Snapshot& snap = of(kind).items[of(kind).index];
  Raster picture = snap.jpeg.empty() ? Raster() : imageio::Decode(snap.jpeg);
  if (kind == kHistorySource) {
    doc.source = std::move(picture);
    doc.ImageName = snap.name;
    ComputeAverageColour(doc.source, doc.average);
  } else {
    doc.drawing = std::move(picture);
    doc.EffectName = snap.name;
  }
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
    if (s.index > 0) --s.index, --position_;
    if (s.index >= 0) restore(kind, doc);
  }
  if (position_ <= 2) undoAvailable_ = false;
  refreshRedo();
}

void History::redo(Document& doc) {
  if (kinds_[position_ + 1] == 0) return;
  ++position_;
  int kind = kinds_[position_];
  ++of(kind).index;
  restore(kind, doc);
  if (position_ >= 2) undoAvailable_ = true;
  refreshRedo();
}

void History::CleanHistory() {
  int kind = kinds_[1];
  for (int p = 1; p < position_; ++p) kinds_[p] = kinds_[p + 1];
  kinds_[position_] = 0;
  --position_;
  if (kind == 0) return;
  Snapshots& s = of(kind);
  bytes_ -= s.items.front().jpeg.size();
  s.items.erase(s.items.begin());
  --s.index;
}

}  // namespace ol

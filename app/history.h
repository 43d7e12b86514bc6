#pragma once
// The bounded undo history of the two pictures: one list of entries saying
// which picture each step changed, and per picture its JPEG snapshots.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/document.h"

namespace ol {

constexpr int kHistorySource = 1;
constexpr int kHistoryDrawing = 2;

class History {
 public:
  static constexpr int kMaxEntries = 510;
  // Snapshots beyond this many bytes drop the oldest entries, as the entry
  // count bound does.
  static constexpr std::size_t kDefaultMemoryBudget = std::size_t{1} << 30;

  explicit History(std::size_t memoryBudget = kDefaultMemoryBudget) : budget_(memoryBudget) {}

  // Records the source (kind 1) or the drawing (kind 2). effectName is the
  // name stored with a drawing snapshot.
  void SaveToHistory(int kind, Document& doc, const std::string& effectName = {});
  void undo(Document& doc);
  void redo(Document& doc);
  // The drawing as last recorded, decoded from its snapshot; empty when
  // none was recorded.
  Raster CurrentResult() const;

  // Marks the drawing's current snapshot as kept elsewhere: saved to a
  // file, or a copy of a picture that came from outside. The drawing has
  // changed while undo and redo stand on a snapshot not so marked.
  void markDrawingKept();
  // The effect names kept with the drawings, each passed through `rename`.
  void renameEffects(const std::function<std::string(const std::string&)>& rename);
  bool drawingChangedSinceKept() const;

  bool undoAvailable() const { return undoAvailable_; }
  bool redoAvailable() const { return redoAvailable_; }
  int HistoryPosition() const { return position_; }
  int SourceHistoryIndex() const { return snapshots_[0].index; }
  int ResultHistoryIndex() const { return snapshots_[1].index; }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Snapshot {
    std::vector<std::uint8_t> jpeg;
    std::string name;
    std::string statusName;  // of a source: the name its status line showed
    bool kept = false;       // see markDrawingKept
  };
  struct Snapshots {
    std::vector<Snapshot> items;
    int index = -1;
  };
  Snapshots& of(int kind) { return snapshots_[kind - 1]; }
  void record(int kind, const Raster& picture, const std::string& name, const std::string& statusName = {});
  void restore(int kind, Document& doc);
  void CleanHistory();
  void dropEntriesAfterPosition();
  bool canRedo() const;
  void refreshRedo() { redoAvailable_ = canRedo(); }

  std::array<int, kMaxEntries + 2> kinds_{};
  int position_ = 0;
  std::array<Snapshots, 2> snapshots_;
  std::size_t bytes_ = 0;
  std::size_t budget_;
  bool undoAvailable_ = false;
  bool redoAvailable_ = false;
};

}  // namespace ol

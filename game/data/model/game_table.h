#pragma once
// GameTable: a game table as the rest of the program sees it, a heap array of fixed-layout records behind one
// global, indexed in place, with no count of its own (an end record closes it). Behind the scenes it keeps
// room to spare, so that tables grown one record at a time (32,000 pieces added one by one) move their
// records only a logarithmic number of times; and a growth that cannot get memory leaves the table as it was.
//
// It also remembers the lowest index handed out for writing since its last search for a free slot. The table
// operations use this to resume a search for a free slot where the last one stopped, instead of walking the
// whole table on every add, while still finding a slot that some other code freed in place.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace kvrgame {

// Asked before every table allocation and every growth that needs memory, with the number of records and
// their size: false refuses the memory, as an exhausted heap would. Null (the default) allocates normally.
// Tests set it to see that a table that cannot get memory stays as it was, and set it back to null.
using TableAllocationHook = bool (*)(std::size_t records, std::size_t record_size);
extern TableAllocationHook table_allocation_hook;

template <class Record>
class GameTable {
  static_assert(std::is_trivially_copyable_v<Record>, "game records are copied as bytes");

 public:
  GameTable() = default;
  ~GameTable() { std::free(data_); }
  GameTable(const GameTable&) = delete;
  GameTable& operator=(const GameTable&) = delete;

  explicit operator bool() const { return data_ != nullptr; }
  friend bool operator==(const GameTable& t, std::nullptr_t) { return t.data_ == nullptr; }

  Record& operator[](std::size_t i) {
    if (i < touched_from_) touched_from_ = i;
    return data_[i];
  }
  const Record& operator[](std::size_t i) const { return data_[i]; }
  // Raw access: every record counts as handed out for writing.
  Record* get() {
    touched_from_ = 0;
    return data_;
  }
  const Record* get() const { return data_; }

  // The record at index i, or null when i is negative or not below both `limit` and size().
  const Record* record_at(long long i, std::size_t limit = std::numeric_limits<std::size_t>::max()) const {
    if (i < 0 || static_cast<std::size_t>(i) >= std::min(limit, size_)) return nullptr;
    return &data_[i];
  }

  // The index of the end record, the first for which `is_end` holds; size() when there is none. The search
  // starts where the last search for a free slot stopped (nothing before it changed since), and from the
  // start only when it finds nothing there: the table was then refilled behind the table operations' back.
  template <class IsEnd>
  std::size_t end_index(IsEnd is_end) const {
    std::size_t i = std::min(search_start(), size_);
    while (i < size_ && !is_end(data_[i])) ++i;
    if (i == size_) {
      i = 0;
      while (i < size_ && !is_end(data_[i])) ++i;
    }
    return i;
  }

  // Records in use: the end record and everything before it, as allocated or grown.
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }

  // Replaces the table by `count` zeroed records. False, with the old table kept, when memory runs out.
  bool allocate(std::size_t count) { return replace_by(count, true); }
  // As allocate, but the records are left as the heap gives them, for a table whose every byte (padding
  // included) is written right after: a table read from a file runs to megabytes, and zeroing it first
  // would pass over all of it once more.
  bool allocate_for_overwrite(std::size_t count) { return replace_by(count, false); }

  // Makes `count` records available. The first min(keep, size()) keep their contents; the rest are zeroed.
  // Capacity at least doubles when it must grow. False, with the table unchanged, when memory runs out.
  // Growth moves the records in one step (a large table is remapped rather than copied), and the room
  // beyond size() is not touched until it is used, so that it costs no memory before then.
  bool resize(std::size_t keep, std::size_t count) {
    keep = std::min({keep, size_, count});
    if (count > capacity_) {
      if (count > max_records() || !allocation_allowed(count)) return false;
      std::size_t room = std::min(std::max(count, capacity_ * 2), max_records());
      void* moved = std::realloc(static_cast<void*>(data_), room * sizeof(Record));
      if (!moved) return false;  // the old records stay where they were
      data_ = static_cast<Record*>(moved);
      capacity_ = room;
    }
    if (count > keep) std::memset(static_cast<void*>(data_ + keep), 0, (count - keep) * sizeof(Record));
    size_ = count;
    search_from_ = std::min(search_from_, keep);
    return true;
  }

  // Exchanges two tables whole, records and search state (a game set aside while another is read).
  void swap(GameTable& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    std::swap(touched_from_, other.touched_from_);
    std::swap(search_from_, other.search_from_);
  }

  void release() {
    std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    touched_from_ = search_from_ = 0;
  }

  // Where a search for the table's first free slot may start: below it no record was free when the last
  // search ended, and no record has been handed out for writing since. (Keep no record pointer across a
  // table operation: a write through it would not be seen, and growth may move the records.)
  std::size_t search_start() const { return std::min(search_from_, touched_from_); }
  // Notes that a search found no free slot below `index`.
  void search_ended_at(std::size_t index) {
    search_from_ = index;
    touched_from_ = std::numeric_limits<std::size_t>::max();
  }

 private:
  bool replace_by(std::size_t count, bool zeroed) {
    Record* fresh = nullptr;
    if (count) {
      if (count > max_records() || !allocation_allowed(count)) return false;
      fresh = static_cast<Record*>(zeroed ? std::calloc(count, sizeof(Record))
                                          : std::malloc(count * sizeof(Record)));
      if (!fresh) return false;
    }
    std::free(data_);
    data_ = fresh;
    size_ = capacity_ = count;
    touched_from_ = search_from_ = 0;
    return true;
  }
  static bool allocation_allowed(std::size_t count) {
    return !table_allocation_hook || table_allocation_hook(count, sizeof(Record));
  }
  static constexpr std::size_t max_records() {
    return std::numeric_limits<std::size_t>::max() / sizeof(Record);
  }

  Record* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t touched_from_ = 0;
  std::size_t search_from_ = 0;
};

// A table's size and what one of its slots held before a maker took the slot: a maker then cancelled puts
// both back, and leaves the table byte for byte as it was.
template <class Record>
struct TableSlotBefore {
  std::size_t size = 0;
  std::size_t slot = 0;
  bool had_record = false;
  Record record{};

  // Remembers the table's size and what slot `i` holds.
  void keep(const GameTable<Record>& t, std::size_t i) {
    size = t.size();
    keep_record(t, i);
  }
  // Remembers what slot `i` holds (nothing when it lies beyond the table), keeping the size remembered.
  void keep_record(const GameTable<Record>& t, std::size_t i) {
    slot = i;
    had_record = i < t.size();
    if (had_record) record = t[i];
  }
  void put_back(GameTable<Record>& t) const {
    if (size == 0) {
      t.release();
      return;
    }
    if (had_record && slot < t.size()) t[slot] = record;
    if (t.size() != size) t.resize(size, size);
  }
};

}  // namespace kvrgame

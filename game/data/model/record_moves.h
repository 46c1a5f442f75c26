#pragma once
// Lists that name pieces or pools by their place in a table (the play lists, the cycle list, a card waiting
// for its board click, the rows of the pieces' form, the pieces picked out of pools) follow the records when
// an operation moves records to other places. The one function that moves records in a table tells this
// module where each record went; every list either takes the new places here or is emptied by the
// operation that empties it. No list keeps a place that now holds another record.

#include <functional>
#include <vector>

namespace kvrgame {

enum class record_table { pieces, pools };

// Where the record that stood at place i stands now; -1 when it left the table (a pool taken out).
using record_map = std::function<int(int)>;
using record_follower = std::function<void(const record_map&)>;

// Keeps a list following the records of one table for as long as it lives.
class follow_records {
 public:
  follow_records(record_table table, record_follower follower);
  ~follow_records();
  follow_records(const follow_records&) = delete;
  follow_records& operator=(const follow_records&) = delete;

 private:
  int id_;
};

// A command's own list of pieces or pools by their places, following the records for as long as it lives: a
// command that writes one record after another, each free to move what it names (a piece no replay holds yet
// joins the records every replay holds as it is first named), names the right ones with the next.
class followed_list {
 public:
  followed_list(record_table table, std::vector<int> places);
  std::vector<int>& places() { return places_; }

 private:
  std::vector<int> places_;
  follow_records follow_;
};

// Called by the operations that move records, after the records have moved: every list following the table
// takes the new places. The play lists of the model follow the pieces here.
void records_moved(record_table table, const record_map& where);

// The map of one record moved from `from` to `to`, the records between closing up behind it.
int place_after_move(int i, int from, int to);

// Rewrites a list ended by `end` (or by its room) through `where`; an entry whose record left the table is
// taken out and the later ones close up.
void follow_in_list(int* list, int room, int end, const record_map& where);

// While one lives, the tables are a copy that the replay player builds and throws away: the lists of the
// real game are not told about its moves.
class records_borrowed {
 public:
  records_borrowed();
  ~records_borrowed();
  records_borrowed(const records_borrowed&) = delete;
  records_borrowed& operator=(const records_borrowed&) = delete;
};

}  // namespace kvrgame

// Rows of a pattern or near-field grid computed on every core, written in
// their original order.
//
// The rows are computed in blocks: each block is split into one contiguous
// share per thread, every thread fills its share of plain structs (no I/O,
// from const model and solution), and when all are done the caller's writer
// gets the rows of the block one by one, in index order.  Each row is
// computed by one thread with exactly the arithmetic of a single-threaded
// loop, so the numbers do not depend on the thread count; only the time does.
// Memory stays bounded by one block.
#pragma once

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace vorelix::analyzer {

// Rows per block: large enough that starting the threads costs little next to
// the rows, small enough that a block of rows takes little memory.
inline constexpr std::int64_t kRowBlock = 512;

// The threads to use: every core the system reports (1 when it reports none).
inline int row_thread_count() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}

// compute(i) -> Row for i in [0, count), write(const Row&) in order of i.
// compute must only read shared state; write runs on the calling thread.
// While the calling thread writes one block, the threads compute the next,
// so the writing overlaps the computing.
template <typename Row, typename Compute, typename Write>
void compute_and_write_rows(std::int64_t count, int threads, Compute compute, Write write) {
  if (threads < 1) threads = 1;
  std::vector<Row> ready;
  std::vector<Row> next;
  std::vector<std::thread> workers;
  // Starts the threads on the block that begins at `first` (none past the end).
  auto start_block = [&](std::int64_t first) {
    if (first >= count) return;
    const std::int64_t n = std::min(kRowBlock, count - first);
    next.resize(static_cast<std::size_t>(n));
    const int used = static_cast<int>(std::min<std::int64_t>(threads, n));
    auto share = [&next, &compute, first, n, used](int t) {
      const std::int64_t begin = n * t / used;
      const std::int64_t end = n * (t + 1) / used;
      for (std::int64_t i = begin; i < end; ++i) {
        next[static_cast<std::size_t>(i)] = compute(first + i);
      }
    };
    for (int t = 0; t < used; ++t) {
      try {
        workers.emplace_back(share, t);
      } catch (const std::system_error&) {
        // No thread to be had: the calling thread computes the share itself.
        share(t);
      }
    }
  };
  auto finish_block = [&] {
    for (std::thread& w : workers) w.join();
    workers.clear();
    ready.swap(next);
  };
  try {
    start_block(0);
    for (std::int64_t first = 0; first < count; first += kRowBlock) {
      finish_block();
      start_block(first + kRowBlock);
      for (const Row& row : ready) write(row);
    }
  } catch (...) {
    // A writer that fails (or a thread that cannot start) ends the command;
    // the threads still running finish their rows first.
    for (std::thread& w : workers) w.join();
    throw;
  }
}

}  // namespace vorelix::analyzer

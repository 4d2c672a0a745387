// Rows of a pattern or near-field grid computed on every core, written in
// their original order.
//
// The rows are handed out in small chunks: each computing thread takes the
// next chunk that nobody has taken, fills its plain structs (no I/O, from
// const model and solution) and marks the chunk done.  The calling thread
// writes the done chunks in index order, and while the chunk it must write
// next is still being computed it takes a chunk of its own instead of
// waiting.  Rows of unequal cost (field points near a wire need the longer
// quadrature rules) thus keep every core busy to the end.  Each row is
// computed by one thread with exactly the arithmetic of a single-threaded
// loop, so the numbers do not depend on the thread count; only the time does.
// At most kRowWindow rows wait to be written at a time, so memory stays
// bounded.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorelix::analyzer {

// Rows per chunk: enough that taking a chunk costs little next to its rows,
// few enough that the last chunks of a run end close together.
inline constexpr std::int64_t kRowChunk = 8;
// Rows computed ahead of the writer at most (a whole number of chunks).
inline constexpr std::int64_t kRowWindow = 1024;
static_assert(kRowWindow % kRowChunk == 0);

// The threads to use: every core the system reports (1 when it reports none).
inline int row_thread_count() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min(cores, 64u));
}

// compute(i) -> Row for i in [0, count), write(const Row&) in order of i.
// compute must only read shared state; write runs on the calling thread.
// `threads` counts the calling thread, which computes too: threads - 1 more
// threads are started.
template <typename Row, typename Compute, typename Write>
void compute_and_write_rows(std::int64_t count, int threads, Compute compute, Write write) {
  if (count <= 0) return;
  if (threads < 1) threads = 1;
  const std::int64_t window = std::min(kRowWindow, (count + kRowChunk - 1) / kRowChunk * kRowChunk);
  const std::int64_t slots = window / kRowChunk;
  std::vector<Row> rows(static_cast<std::size_t>(window));
  std::vector<char> done(static_cast<std::size_t>(slots), 0);

  std::mutex mutex;
  std::condition_variable chunk_done;  // a chunk was computed
  std::condition_variable slot_free;   // a chunk was written, or the run ends
  std::int64_t next_chunk = 0;         // first row not yet taken
  std::int64_t written = 0;            // rows written so far
  bool stop = false;

  // Computes the rows of the chunk that starts at `first` into its slot.
  auto compute_chunk = [&](std::int64_t first) {
    const std::int64_t end = std::min(first + kRowChunk, count);
    for (std::int64_t i = first; i < end; ++i) {
      rows[static_cast<std::size_t>(i % window)] = compute(i);
    }
  };
  // Takes the next chunk if its slot is free; -1 when there is none to take.
  // Called with the mutex held.
  auto take_chunk = [&]() -> std::int64_t {
    if (stop || next_chunk >= count || next_chunk >= written + window) return -1;
    const std::int64_t first = next_chunk;
    next_chunk += kRowChunk;
    return first;
  };
  auto mark_done = [&](std::int64_t first) {
    done[static_cast<std::size_t>((first % window) / kRowChunk)] = 1;
    chunk_done.notify_all();
  };
  auto worker = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      slot_free.wait(lock,
                     [&] { return stop || next_chunk >= count || next_chunk < written + window; });
      const std::int64_t first = take_chunk();
      if (first < 0) return;
      lock.unlock();
      compute_chunk(first);
      lock.lock();
      mark_done(first);
    }
  };

  std::vector<std::thread> workers;
  for (int t = 1; t < threads && static_cast<std::int64_t>(t) * kRowChunk < count; ++t) {
    try {
      workers.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer threads compute the rows
    }
  }
  auto finish = [&] {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    slot_free.notify_all();
    for (std::thread& w : workers) w.join();
  };

  try {
    for (std::int64_t first = 0; first < count; first += kRowChunk) {
      const std::size_t slot = static_cast<std::size_t>((first % window) / kRowChunk);
      {
        std::unique_lock<std::mutex> lock(mutex);
        while (!done[slot]) {
          // The chunk to write next is not done: compute one meanwhile (the
          // next chunk itself when nobody has taken it yet).
          const std::int64_t own = take_chunk();
          if (own < 0) {
            chunk_done.wait(lock);
            continue;
          }
          lock.unlock();
          compute_chunk(own);
          lock.lock();
          mark_done(own);
        }
      }
      const std::int64_t end = std::min(first + kRowChunk, count);
      for (std::int64_t i = first; i < end; ++i) write(rows[static_cast<std::size_t>(i % window)]);
      {
        std::lock_guard<std::mutex> lock(mutex);
        done[slot] = 0;
        written = end;
      }
      slot_free.notify_all();
    }
  } catch (...) {
    // A writer that fails ends the command; the threads finish the rows they
    // hold first.
    finish();
    throw;
  }
  finish();
}

}  // namespace vorelix::analyzer

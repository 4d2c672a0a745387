// Rows computed on several threads come back complete, once each and in
// their original order, whatever the thread count, the chunk boundaries and
// the rows' unequal costs; and
// near-field rows of a real antenna are the same numbers on one thread and
// on several.
#include "analyzer/fields/row_blocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "analyzer/fields/near_field_rows.h"
#include "support/model_builder.h"

namespace vorelix::analyzer {
using namespace test_support;
namespace {

struct IndexRow {
  std::int64_t index = -1;
  std::int64_t square = 0;
};

TEST(RowBlocks, WritesEveryRowOnceInIndexOrder) {
  // Counts around the chunk and the window, thread counts up to more threads
  // than chunks.
  const std::int64_t counts[] = {0,
                                 1,
                                 2,
                                 7,
                                 kRowChunk - 1,
                                 kRowChunk,
                                 kRowChunk + 1,
                                 kRowWindow - 1,
                                 kRowWindow,
                                 kRowWindow + 1,
                                 3 * kRowWindow + 5};
  for (const std::int64_t count : counts) {
    for (const int threads : {0, 1, 2, 3, 8}) {
      std::vector<std::int64_t> written;
      compute_and_write_rows<IndexRow>(
          count, threads,
          [](std::int64_t i) {
            return IndexRow{i, i * i};
          },
          [&](const IndexRow& row) {
            EXPECT_EQ(row.square, row.index * row.index);
            written.push_back(row.index);
          });
      ASSERT_EQ(static_cast<std::int64_t>(written.size()), count)
          << "count " << count << ", threads " << threads;
      for (std::int64_t i = 0; i < count; ++i) ASSERT_EQ(written[i], i);
    }
  }
}

TEST(RowBlocks, RowsOfUnequalCostStillComeInOrder) {
  // Every 97th row is slow: the threads finish their chunks out of order,
  // the writer computes chunks of its own while it waits.
  const std::int64_t count = 2 * kRowWindow + 3;
  std::vector<std::int64_t> written;
  compute_and_write_rows<IndexRow>(
      count, 3,
      [](std::int64_t i) {
        if (i % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
        return IndexRow{i, i * i};
      },
      [&](const IndexRow& row) { written.push_back(row.index); });
  ASSERT_EQ(static_cast<std::int64_t>(written.size()), count);
  for (std::int64_t i = 0; i < count; ++i) ASSERT_EQ(written[i], i);
}

TEST(RowBlocks, AWriterThatThrowsEndsTheRunAfterTheThreadsFinish) {
  int written = 0;
  EXPECT_THROW(compute_and_write_rows<IndexRow>(
                   3 * kRowWindow, 2,
                   [](std::int64_t i) {
                     return IndexRow{i, i};
                   },
                   [&](const IndexRow&) {
                     if (++written == 10) throw std::runtime_error("disk full");
                   }),
               std::runtime_error);
  EXPECT_EQ(written, 10);
}

// Near fields of a horizontal dipole over a perfect ground (every pulse with
// its image), on a grid that spans more than one block: the rows from one
// thread and from three are the same bits.
TEST(RowBlocks, NearFieldRowsDoNotDependOnTheThreadCount) {
  const Constants constants = make_constants();
  const test_support::WireDescription wire{11, {-0.25f, 0, 0.25f}, {0.25f, 0, 0.25f}, 0.001f};
  const auto model =
      std::make_unique<Model>(test_support::build_model(constants, 299.8f, -1, {wire}));
  auto solution = std::make_unique<Solution>();
  for (int p = 1; p <= model->pulse_count; ++p) {
    solution->current_re[p] = 0.01f * static_cast<Real>(p);
    solution->current_im[p] = -0.02f / static_cast<Real>(p);
  }
  const NearFieldSources sources = near_field_sources(*model);
  const std::int64_t count = kRowWindow + 37;
  for (const FieldKind kind : {FieldKind::electric, FieldKind::magnetic}) {
    auto rows_with = [&](int threads) {
      std::vector<NearFieldRow> rows;
      compute_and_write_rows<NearFieldRow>(
          count, threads,
          [&](std::int64_t i) {
            const Vec3 point{-0.5f + 0.03f * static_cast<Real>(i % 37),
                             -0.4f + 0.02f * static_cast<Real>(i / 37), 0.1f};
            return near_field_row(*model, constants, *solution, sources, kind, 2.0f, point);
          },
          [&](const NearFieldRow& row) { rows.push_back(row); });
      return rows;
    };
    const std::vector<NearFieldRow> one = rows_with(1);
    const std::vector<NearFieldRow> three = rows_with(3);
    ASSERT_EQ(one.size(), three.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(std::memcmp(&one[i].field.component[axis], &three[i].field.component[axis],
                              sizeof(Complex)),
                  0)
            << "row " << i << " axis " << axis;
      }
      EXPECT_EQ(std::memcmp(&one[i].peak, &three[i].peak, sizeof(Real)), 0) << "row " << i;
    }
  }
}

}  // namespace
}  // namespace vorelix::analyzer

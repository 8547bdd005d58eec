// Blitters the scan-conversion tests draw into: one that records every call, one that marks the
// pixels of a small grid and counts how often each is drawn.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "drawcore/GISpanBlitter.h"

namespace drawtest {

struct Call {
  int y, x, width, height;  // height 0: a blitRow
  bool operator==(const Call& o) const { return y == o.y && x == o.x && width == o.width && height == o.height; }
};

class RecordingBlitter : public GISpanBlitter {
 public:
  void blitRow(int y, int x, int count) override { calls.push_back({y, x, count, 0}); }
  void blitRect(int y, int x, int width, int height) override { calls.push_back({y, x, width, height}); }
  std::vector<Call> calls;
};

// A grid of width x height cells from (originX, originY); drawing outside it is recorded as a
// stray so tests can see it.
class GridBlitter : public GISpanBlitter {
 public:
  GridBlitter(int width, int height, int originX = 0, int originY = 0)
      : m_width(width),
        m_height(height),
        m_originX(originX),
        m_originY(originY),
        m_counts(static_cast<size_t>(width) * height, 0) {}
  void blitRow(int y, int x, int count) override {
    for (int i = 0; i < count; ++i) {
      const int cx = x + i - m_originX, cy = y - m_originY;
      if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height)
        ++strays;
      else
        ++m_counts[static_cast<size_t>(cy) * m_width + cx];
    }
  }
  int at(int x, int y) const { return m_counts[static_cast<size_t>(y - m_originY) * m_width + (x - m_originX)]; }
  // Rows of '#' (drawn once), '2'.. (drawn more often) and '.' (not drawn).
  std::vector<std::string> picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
      std::string row;
      for (int x = 0; x < m_width; ++x) {
        const int n = m_counts[static_cast<size_t>(y) * m_width + x];
        row += n == 0 ? '.' : n == 1 ? '#' : static_cast<char>('0' + std::min(n, 9));
      }
      rows.push_back(row);
    }
    return rows;
  }
  int total() const {
    int n = 0;
    for (int c : m_counts) n += c;
    return n;
  }
  int strays = 0;

 private:
  int m_width, m_height, m_originX, m_originY;
  std::vector<int> m_counts;
};

}  // namespace drawtest

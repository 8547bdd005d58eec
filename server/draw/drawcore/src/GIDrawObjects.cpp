// Constructors and destructors of the abstract buffer, pen, brush, font and colour table classes:
// exported, so other libraries' implementations of them link against the engine.
#include "drawcore/GIBrush.h"
#include "drawcore/GIBuffer.h"
#include "drawcore/GIColorTable.h"
#include "drawcore/GIFont.h"
#include "drawcore/GIPen.h"

GIBuffer::GIBuffer() = default;
GIBuffer::~GIBuffer() = default;
GIPen::GIPen() = default;
GIPen::~GIPen() = default;
GIBrush::GIBrush() = default;
GIBrush::~GIBrush() = default;
GIFont::GIFont() = default;
GIFont::~GIFont() = default;
GIColorTable::GIColorTable() = default;
GIColorTable::~GIColorTable() = default;

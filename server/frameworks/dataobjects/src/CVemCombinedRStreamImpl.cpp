// CVemCombinedRStreamImpl: walking the colour streams and gathering packed rows into blocks.
#include "CVemCombinedRStreamImpl.h"

#include <cstring>
#include <vector>

#include "CollectionEntry.h"
#include "dataobjects/CVemObjectCollectionImpl.h"
#include "dataobjects/CVemRasterDataBlockImpl.h"
#include "dataobjects/CVemVariant.h"

namespace {

const long kBytesPerPixel = 4;

}  // namespace

CVemCombinedRStreamImpl::CVemCombinedRStreamImpl(CVemObjectCollectionImpl& streams)
    : m_streams(VemRef<CVemObjectCollectionImpl>::share(&streams)) {}

CVemCombinedRStreamImpl::~CVemCombinedRStreamImpl() = default;

int CVemCombinedRStreamImpl::hasMore() { return m_index < m_streams->getObjectCount() ? 1 : 0; }

IVemRasterDataBlock* CVemCombinedRStreamImpl::getData() {
  if (m_index >= m_streams->getObjectCount()) return nullptr;
  VemRef<IVemRasterInputStream> stream(
      dataobjects::collectionEntry<IVemRasterInputStream>(*m_streams, m_index, IID_IVemRasterInputStream));
  if (!stream) {
    ++m_index;
    return nullptr;
  }
  const long modes = stream->getFetchModes();
  if (modes & (1 | 4)) {
    if (!stream->setFetchMode(4)) stream->setFetchMode(1);
    IVemRasterDataBlock* block = stream->getData();
    // A stream that gives no block has nothing more to give, whatever hasMore says.
    if (!block || !stream->hasMore()) ++m_index;
    return block;
  }
  stream->setFetchMode(2);
  IVemRasterDataBlock* gathered = gatherRows(*stream);
  ++m_index;
  return gathered;
}

// Every block of mode 2 is one row of packed four-byte pixels; the first block gives the
// width, the offsets and the georeference. A block whose data is missing or shorter than a
// row ends the gathering: its bytes are not there to copy. Null when no row was read.
IVemRasterDataBlock* CVemCombinedRStreamImpl::gatherRows(IVemRasterInputStream& stream) {
  std::vector<unsigned char> pixels;
  long rows = 0, width = 0, offsetX = 0, offsetY = 0;
  double geo[6] = {1, 0, 0, 1, 0, 0};
  while (stream.hasMore()) {
    VemRef<IVemRasterDataBlock> block(stream.getData());
    if (!block) break;
    if (rows == 0) {
      width = block->getWidth();
      offsetX = block->getOffsetX();
      offsetY = block->getOffsetY();
      block->getGeoReference(geo[0], geo[1], geo[2], geo[3], geo[4], geo[5]);
      if (width <= 0 || width > 0x7fffffffL / kBytesPerPixel) break;
    }
    const long rowBytes = width * kBytesPerPixel;
    VemRef<CVemVariant> data(block->getData());
    long length = 0;
    const void* bytes = data && data->type() == CVemVariant::TypeBlob ? data->getBlobValue(length) : nullptr;
    if (!bytes || length < rowBytes) break;
    const size_t at = pixels.size();
    pixels.resize(at + static_cast<size_t>(rowBytes));
    std::memcpy(pixels.data() + at, bytes, static_cast<size_t>(rowBytes));
    ++rows;
  }
  if (rows == 0 || pixels.size() > 0x7fffffffUL) return nullptr;
  VemRef<CVemVariant> data(new CVemVariant(pixels.data(), static_cast<long>(pixels.size())));
  CVemRasterDataBlockImpl* block =
      new CVemRasterDataBlockImpl(data.get(), offsetX, offsetY, width, rows, VemPixelDepthOther);
  block->setGeoReference(geo[0], geo[1], geo[2], geo[3], geo[4], geo[5]);
  return block;
}

void CVemCombinedRStreamImpl::reset() {
  for (int i = 0; i < m_streams->getObjectCount(); ++i) {
    VemRef<IVemRasterInputStream> stream(
        dataobjects::collectionEntry<IVemRasterInputStream>(*m_streams, i, IID_IVemRasterInputStream));
    if (stream) stream->reset();
  }
  m_index = 0;
}

void* CVemCombinedRStreamImpl::queryInterface(long id) {
  if (id != IID_IVemRasterInputStream && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRasterInputStream*>(this);
}

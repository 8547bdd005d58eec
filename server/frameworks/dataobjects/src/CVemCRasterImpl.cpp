// CVemCRasterImpl: the two stream objects of a combined raster.
#include "dataobjects/CVemCRasterImpl.h"

CVemCRasterImpl::CVemCRasterImpl(IVemRasterInputStream* colourStream, IVemRasterInputStreamCollection* streams)
    : m_colourStream(VemRef<IVemRasterInputStream>::share(colourStream)),
      m_streams(VemRef<IVemRasterInputStreamCollection>::share(streams)) {}

IVemRasterInputStreamCollection* CVemCRasterImpl::getStreams() { return m_streams.shareRef(); }

IVemRasterInputStream* CVemCRasterImpl::getRGBStream() { return m_colourStream.shareRef(); }

void* CVemCRasterImpl::queryInterface(long id) {
  if (id != IID_IVemRaster && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRaster*>(this);
}

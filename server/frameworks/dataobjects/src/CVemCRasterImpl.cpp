// CVemCRasterImpl: the two stream objects of a combined raster.
#include "dataobjects/CVemCRasterImpl.h"

CVemCRasterImpl::CVemCRasterImpl(IVemRasterInputStream* colourStream, IVemRasterInputStreamCollection* streams)
    : m_colourStream(colourStream), m_streams(streams) {
  if (m_colourStream) m_colourStream->addRef();
  if (m_streams) m_streams->addRef();
}

CVemCRasterImpl::CVemCRasterImpl(const CVemCRasterImpl& other)
    : CVemCRasterImpl(other.m_colourStream, other.m_streams) {}

CVemCRasterImpl::~CVemCRasterImpl() {
  if (m_colourStream) m_colourStream->release();
  if (m_streams) m_streams->release();
}

IVemRasterInputStreamCollection* CVemCRasterImpl::getStreams() {
  if (m_streams) m_streams->addRef();
  return m_streams;
}

IVemRasterInputStream* CVemCRasterImpl::getRGBStream() {
  if (m_colourStream) m_colourStream->addRef();
  return m_colourStream;
}

void* CVemCRasterImpl::queryInterface(long id) {
  if (id != IID_IVemRaster && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRaster*>(this);
}

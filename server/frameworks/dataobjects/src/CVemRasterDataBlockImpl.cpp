// CVemRasterDataBlockImpl: the shared pixel value and the block's description.
#include "dataobjects/CVemRasterDataBlockImpl.h"

#include "dataobjects/CVemVariant.h"

CVemRasterDataBlockImpl::CVemRasterDataBlockImpl(CVemVariant* data, long offsetX, long offsetY, long width,
                                                 long height, long pixelDepth)
    : m_data(data),
      m_offsetX(offsetX),
      m_offsetY(offsetY),
      m_width(width),
      m_height(height),
      m_pixelDepth(pixelDepth) {
  if (m_data) m_data->addRef();
}

CVemRasterDataBlockImpl::CVemRasterDataBlockImpl(const CVemRasterDataBlockImpl& other)
    : IVemRasterDataBlock(other),
      m_data(other.m_data),
      m_offsetX(other.m_offsetX),
      m_offsetY(other.m_offsetY),
      m_width(other.m_width),
      m_height(other.m_height),
      m_pixelDepth(other.m_pixelDepth),
      m_rasterID(other.m_rasterID) {
  for (int i = 0; i < 6; ++i) m_geo[i] = other.m_geo[i];
  if (m_data) m_data->addRef();
}

CVemRasterDataBlockImpl::~CVemRasterDataBlockImpl() {
  if (m_data) m_data->release();
}

void CVemRasterDataBlockImpl::setGeoReference(double a, double b, double c, double d, double e, double f) {
  m_geo[0] = a;
  m_geo[1] = b;
  m_geo[2] = c;
  m_geo[3] = d;
  m_geo[4] = e;
  m_geo[5] = f;
}

void CVemRasterDataBlockImpl::getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) {
  a = m_geo[0];
  b = m_geo[1];
  c = m_geo[2];
  d = m_geo[3];
  e = m_geo[4];
  f = m_geo[5];
}

CVemVariant* CVemRasterDataBlockImpl::getData() {
  if (m_data) m_data->addRef();
  return m_data;
}

void* CVemRasterDataBlockImpl::queryInterface(long id) {
  if (id != IID_IVemData && id != IID_IVemRasterDataBlock && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRasterDataBlock*>(this);
}

IVemObject* CVemRasterDataBlockImpl::clone() const { return new CVemRasterDataBlockImpl(*this); }

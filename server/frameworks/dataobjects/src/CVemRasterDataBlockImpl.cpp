// CVemRasterDataBlockImpl: the shared pixel value and the block's description.
#include "dataobjects/CVemRasterDataBlockImpl.h"

#include "dataobjects/CVemVariant.h"

CVemRasterDataBlockImpl::CVemRasterDataBlockImpl(CVemVariant* data, long offsetX, long offsetY, long width, long height,
                                                 long pixelDepth)
    : m_data(VemRef<CVemVariant>::share(data)),
      m_offsetX(offsetX),
      m_offsetY(offsetY),
      m_width(width),
      m_height(height),
      m_pixelDepth(pixelDepth) {}

CVemRasterDataBlockImpl::~CVemRasterDataBlockImpl() = default;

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

CVemVariant* CVemRasterDataBlockImpl::getData() { return m_data.shareRef(); }

void* CVemRasterDataBlockImpl::queryInterface(long id) {
  if (id != IID_IVemData && id != IID_IVemRasterDataBlock && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemRasterDataBlock*>(this);
}

IVemObject* CVemRasterDataBlockImpl::clone() const { return new CVemRasterDataBlockImpl(*this); }

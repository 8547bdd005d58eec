// CKxlCoordSys: a coordinate-system element (FEATURECOORDSYS, FILTERCOORDSYS, COORDSYS) and the
// coordinate system it defines, by a projection-engine definition text or code, with an
// optional datum transformation to WGS84.
#pragma once
#include "coordsys/IVemCoordSys.h"
#include "corekit/CVemString.h"
#include "corekit/VemRef.h"
#include "requestobjects/CKxlObject.h"

class REQUESTOBJECTS_EXPORT CKxlCoordSys : public CKxlObject {
 public:
  CKxlCoordSys() = default;
  static const char* tagName() { return "COORDSYS"; }

  // False, reporting "msgBADTAGFRMT" with the tag, for an element with neither "string"
  // nor "id".
  bool read(IKxlObject* element) override;
  bool getPrjString(CVemUString& out) const;
  bool getPrjID(int& out) const;
  void setPrjString(const CVemUString& text);
  void setPrjID(int id);
  bool getDatumString(CVemUString& out) const;
  bool getDatumID(int& out) const;
  void setDatumString(const CVemUString& text);
  void setDatumID(int id);
  // Built on the first call and kept; every call adds a reference. A system given neither by
  // text nor by code stays the null system.
  IVemCoordSys* getVemCoordSys();
  // The element composed from the built system: its full definition and its code.
  void toString(CVemUString& out) override;

 protected:
  ~CKxlCoordSys() override;

 private:
  CVemString m_coordSysText;
  CVemString m_datumText;
  int m_coordSysId = -1;
  int m_datumId = -1;
  CVemUString m_tagName;
  CVemUString m_keptText;
  VemRef<IVemCoordSys> m_coordSys;
};

// CKxlGeoStyle: the geocoding style (GCSTYLE) of a layer's geocode extension: the style name,
// the address fields, the spelling sensitivity and the side and end offsets.
#pragma once
#include "corekit/CVemUStringArray.h"
#include "requestobjects/CKxlObject.h"

class REQUESTOBJECTS_EXPORT CKxlGeoStyle : public CKxlObject {
 public:
  CKxlGeoStyle() = default;
  static const char* tagName() { return "GCSTYLE"; }

  // Reads a geocode EXTENSION element, which carries the style and its GCFIELD children.
  bool read(IKxlObject* element) override;
  const CVemUString& getName() const { return m_name; }
  int getFieldCount() const { return m_fieldNames.getCount(); }
  // False, changing nothing, when `index` is out of range.
  bool getField(CVemUString& id, CVemUString& name, int index) const;
  int getSpellingSensitivity() const { return m_spellingSensitivity; }
  double getSideOffset() const { return m_sideOffset; }
  int getSideOffsetUnits() const { return m_sideOffsetUnits; }
  double getEndOffset() const { return m_endOffset; }
  // GCSTYLE with its settings (the fields are not written).
  void toString(CVemUString& out) override;

 protected:
  ~CKxlGeoStyle() override;

 private:
  CVemUString m_name;
  CVemUStringArray m_fieldNames;
  CVemUStringArray m_fieldIds;
  int m_spellingSensitivity = -1;
  double m_sideOffset = 0;
  int m_sideOffsetUnits = 0;
  double m_endOffset = 0;
};

// The service-information writers of CKxlWorkspace: FCLASS elements with their ENVELOPE and
// FIELD children, the extent projected into the service's feature coordinate system.
#include "EnvelopeText.h"
#include "KxlReport.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/IVemCoordSys.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/CVemUStringArray.h"
#include "dataobjects/IVemField.h"
#include "requestobjects/CKxlWorkspace.h"

namespace {

const char* featureTypeName(VemFeatureType type) {
  switch (type) {
    case VemFeatureTypePoint:
      return "point";
    case VemFeatureTypeLine:
      return "line";
    case VemFeatureTypePolygon:
      return "polygon";
    default:
      return "unknown";
  }
}

// The fields of `fields` that the selection lists (all without one), each as a FIELD element.
void appendFields(CVemUString& out, IVemFieldCollection* fields, const CVemUStringArray* selection) {
  if (!fields) return;
  const int count = fields->getCount();
  for (int i = 0; i < count; ++i) {
    VemRef<IVemField> field(fields->get(i));
    if (!field) continue;
    const IVemField::Type type = field->getType();
    const bool listed = !selection || type == IVemField::TypeRecordId || type == IVemField::TypeShape ||
                        selection->find(field->getName()) >= 0;
    if (listed)
      CKxlWorkspace::fillFieldInfo(out, field->getName(), type, field->getDisplaySize(), field->getPrecision());
  }
}

}  // namespace

bool CKxlWorkspace::getDatasetInfo(const CVemUString& name, CVemUString& out, VemFeatureType featureType,
                                   CVemObjectList* joinFields, icu::NumberFormat* format, IVemCoordSys* coordSys,
                                   bool withEnvelope, bool withFields, const CVemUString* subfields) {
  if (!m_workspace) return false;
  VemRef<IVemDataset> dataset(m_workspace->getDataset(name));
  if (!dataset) return false;
  VemRef<IVemFeatureDataset> featureDataset = VemRef<IVemFeatureDataset>::query(dataset.get(), IID_IVemFeatureDataset);
  if (featureDataset) {
    VemRef<IVemFeatureClassCollection> classes(featureDataset->getFeatureClasses());
    const int count = classes ? classes->getCount() : 0;
    for (int i = 0; i < count; ++i) {
      VemRef<IVemFeatureClass> featureClass(classes->get(i));
      if (featureClass && featureClass->getFeatureType() == featureType)
        getFeatureClassInfo(out, featureClass.get(), featureType, joinFields, format, coordSys, withEnvelope,
                            withFields, subfields);
    }
    return true;
  }
  VemRef<IVemFeatureClass> featureClass = VemRef<IVemFeatureClass>::query(dataset.get(), IID_IVemFeatureClass);
  if (featureClass)
    getFeatureClassInfo(out, featureClass.get(), featureType, joinFields, format, coordSys, withEnvelope, withFields,
                        subfields);
  return true;
}

void CKxlWorkspace::getFeatureClassInfo(CVemUString& out, IVemFeatureClass* featureClass, VemFeatureType featureType,
                                        CVemObjectList* joinFields, icu::NumberFormat* format, IVemCoordSys* coordSys,
                                        bool withEnvelope, bool withFields, const CVemUString* subfields) {
  out.append(u"<FCLASS type=\"", -1);
  out.append(CVemUString(featureTypeName(featureType)));
  out.append(u"\">\r\n", -1);
  if (withEnvelope) {
    VemRef<IVemEnvelope> extent(reprojectEnvelope(featureClass, coordSys));
    if (extent) {
      kxlobjects::appendEnvelopeOpening(out, *extent, format);
      out.append(u"/>\r\n", -1);
    }
  }
  if (withFields) getFieldsInfo(out, featureClass, joinFields, subfields);
  out.append(u"</FCLASS>\r\n", -1);
}

void CKxlWorkspace::getFieldsInfo(CVemUString& out, IVemFeatureClass* featureClass, CVemObjectList* joinFields,
                                  const CVemUString* subfields) {
  if (!featureClass) return;
  VemRef<IVemFieldCollection> fields(featureClass->getFields());
  if (!fields) return;
  CVemUStringArray names;
  const bool selects = subfields && !subfields->isEqualTo(CVemUString("#ALL#"));
  if (selects) subfields->parse(u' ', names);
  const CVemUStringArray* selection = selects ? &names : nullptr;
  appendFields(out, fields.get(), selection);
  const int joins = joinFields ? joinFields->getCount() : 0;
  for (int i = 0; i < joins; ++i) {
    VemRef<IVemObject> entry(joinFields->getAt(i));
    VemRef<IVemFieldCollection> joined = VemRef<IVemFieldCollection>::query(entry.get(), IID_IVemFieldCollection);
    appendFields(out, joined.get(), selection);
  }
}

void CKxlWorkspace::fillFieldInfo(CVemUString& out, const CVemUString& name, int type, int size, int precision) {
  out.append(u"<FIELD", -1);
  kxlobjects::appendAttribute(out, "name", name);
  out.append(u" type=\"", -1);
  kxlobjects::appendFormatted(out, "%d", type);
  out.append(u"\" size=\"", -1);
  kxlobjects::appendFormatted(out, "%d", size);
  out.append(u"\" precision=\"", -1);
  kxlobjects::appendFormatted(out, "%d", precision);
  out.append(u"\" />\r\n", -1);
}

IVemEnvelope* CKxlWorkspace::reprojectEnvelope(IVemFeatureClass* featureClass, IVemCoordSys* coordSys) {
  if (!featureClass) return nullptr;
  VemRef<IVemEnvelope> extent(featureClass->getExtent());
  VemRef<IVemCoordSys> own(featureClass->getCoordSys());
  if (!extent || !own) return nullptr;
  if (!coordSys || own->isEqual(coordSys)) return extent.detach();
  VemRef<IVemPolygon> polygon(extent->toPolygon());
  if (!polygon) return nullptr;
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(*own, *coordSys));
  if (!applicator) return nullptr;
  VemRef<IVemGeometry> projected(FilterGeometryApplicator(polygon.get(), *applicator));
  return projected ? projected->getEnvelope() : nullptr;
}

// The map request commands below REQUEST: GET_SERVICE_INFO (what the service offers),
// GET_IMAGE (draw a map), GET_LAYOUT (draw a page of data frames) and GET_RASTER_INFO
// (cell values of a raster layer at a point). Absent attributes stay invalid; the
// service decides what that means.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlCommandElement.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlPropertiesElement.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlGetServiceInfo : public IKxlCommand {
 public:
  virtual CKxlValue& getRenderer() = 0;
  virtual CKxlValue& getExtensions() = 0;
  virtual CKxlValue& getFields() = 0;
  virtual CKxlValue& getAcetateInfo() = 0;
  virtual CKxlValue& getEnvelope() = 0;
  virtual CKxlValue& getDpi() = 0;
  virtual CKxlValue& getToc() = 0;
  virtual CKxlValue& getTocType() = 0;
  virtual CKxlValue& getDataFrame() = 0;
  virtual CKxlValue& getRelativeScale() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetServiceInfoElement : public CKxlCommandElement<IKxlGetServiceInfo> {
 public:
  explicit CKxlGetServiceInfoElement(const CKxlParseContext* context)
      : CKxlCommandElement(context, IID_IKxlGetServiceInfo, false) {}
  // The resolution of an ENVIRONMENT's SCREEN becomes the context's; 1 or the
  // environment's code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getRenderer() override { return m_renderer; }
  CKxlValue& getExtensions() override { return m_extensions; }
  CKxlValue& getFields() override { return m_fields; }
  CKxlValue& getAcetateInfo() override { return m_acetateInfo; }
  CKxlValue& getEnvelope() override { return m_envelope; }
  CKxlValue& getDpi() override { return m_dpi; }
  CKxlValue& getToc() override { return m_toc; }
  CKxlValue& getTocType() override { return m_tocType; }
  CKxlValue& getDataFrame() override { return m_dataFrame; }
  CKxlValue& getRelativeScale() override { return m_relativeScale; }
  double getContextDpi() const { return m_context.getDpi(); }

 private:
  friend struct kxl::AttributeTable<CKxlGetServiceInfoElement>;
  CKxlValue m_renderer{m_context.borrowFormatter()};
  CKxlValue m_extensions{m_context.borrowFormatter()};
  CKxlValue m_fields{m_context.borrowFormatter()};
  CKxlValue m_acetateInfo{m_context.borrowFormatter()};
  CKxlValue m_envelope{m_context.borrowFormatter()};
  CKxlValue m_dpi{m_context.borrowFormatter()};
  CKxlValue m_toc{m_context.borrowFormatter()};
  CKxlValue m_tocType{m_context.borrowFormatter()};
  CKxlValue m_dataFrame{m_context.borrowFormatter()};
  CKxlValue m_relativeScale{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT IKxlGetImage : public IKxlCommand {
 public:
  // With a reference for the caller, or null.
  virtual IKxlProperties* getProperties() = 0;
  // The LAYER elements and the workspace elements, with a reference for the caller.
  virtual CVemObjectList* getLayers() = 0;
  virtual CVemObjectList* getWorkspaces() = 0;
  virtual CKxlValue& getShow() = 0;
  virtual CKxlValue& getAutoResize() = 0;
  virtual CKxlValue& getDataFrame() = 0;
  virtual CKxlValue& getUseServiceDatum() = 0;
  virtual CKxlValue& getReturnScale() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetImageElement : public CKxlCommandElement<IKxlGetImage> {
 public:
  // `allowRequestOutput` lets the request's OUTPUT name where the image is written.
  CKxlGetImageElement(const CKxlParseContext* context, int allowRequestOutput)
      : CKxlCommandElement(context, IID_IKxlGetImage, false), m_allowRequestOutput(allowRequestOutput) {}
  // 149 without PROPERTIES; a failing child gives its code, keeping what was read.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlProperties* getProperties() override { return m_properties.shareRef(); }
  CVemObjectList* getLayers() override { return m_layers.shareRef(); }
  CVemObjectList* getWorkspaces() override { return m_workspaces.shareRef(); }
  CKxlValue& getShow() override { return m_show; }
  CKxlValue& getAutoResize() override { return m_autoResize; }
  CKxlValue& getDataFrame() override { return m_dataFrame; }
  CKxlValue& getUseServiceDatum() override { return m_useServiceDatum; }
  CKxlValue& getReturnScale() override { return m_returnScale; }

 protected:
  ~CKxlGetImageElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetImageElement>;
  VemRef<CKxlPropertiesElement> m_properties;
  VemRef<CVemObjectList> m_layers{new CVemObjectList};
  VemRef<CVemObjectList> m_workspaces{new CVemObjectList};
  CKxlValue m_show{m_context.borrowFormatter()};
  CKxlValue m_autoResize{m_context.borrowFormatter()};
  CKxlValue m_dataFrame{m_context.borrowFormatter()};
  CKxlValue m_useServiceDatum{m_context.borrowFormatter()};
  CKxlValue m_returnScale{m_context.borrowFormatter()};
  int m_allowRequestOutput;
};

class REQUESTPARSER_EXPORT IKxlGetLayout : public IKxlCommand {
 public:
  virtual IKxlProperties* getProperties() = 0;
  // The DATAFRAME elements with a reference for the caller.
  virtual CVemObjectList* getDataFrames() = 0;
  virtual CKxlValue& getAutoResize() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetLayoutElement : public CKxlCommandElement<IKxlGetLayout> {
 public:
  CKxlGetLayoutElement(const CKxlParseContext* context, int allowRequestOutput)
      : CKxlCommandElement(context, IID_IKxlGetLayout, false), m_allowRequestOutput(allowRequestOutput) {}
  // PROPERTIES is optional here; a failing child gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlProperties* getProperties() override { return m_properties.shareRef(); }
  CVemObjectList* getDataFrames() override { return m_dataFrames.shareRef(); }
  CKxlValue& getAutoResize() override { return m_autoResize; }

 protected:
  ~CKxlGetLayoutElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetLayoutElement>;
  VemRef<CKxlPropertiesElement> m_properties;
  VemRef<CVemObjectList> m_dataFrames{new CVemObjectList};
  CKxlValue m_autoResize{m_context.borrowFormatter()};
  int m_allowRequestOutput;
};

class REQUESTPARSER_EXPORT IKxlGetRasterInfo : public IKxlCommand {
 public:
  virtual IKxlCoordSys* getCoordSys() = 0;
  virtual CKxlValue& getX() = 0;
  virtual CKxlValue& getY() = 0;
  virtual CKxlValue& getLayerId() = 0;
  virtual CKxlValue& getDataFrame() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetRasterInfoElement : public CKxlCommandElement<IKxlGetRasterInfo> {
 public:
  explicit CKxlGetRasterInfoElement(const CKxlParseContext* context)
      : CKxlCommandElement(context, IID_IKxlGetRasterInfo, false) {}
  // 162, 163 or 164 without a numeric x, a numeric y or a layer id, in that order; a
  // failing COORDSYS gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlCoordSys* getCoordSys() override { return m_coordSys.shareRef(); }
  CKxlValue& getX() override { return m_x; }
  CKxlValue& getY() override { return m_y; }
  CKxlValue& getLayerId() override { return m_layerId; }
  CKxlValue& getDataFrame() override { return m_dataFrame; }

 protected:
  ~CKxlGetRasterInfoElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetRasterInfoElement>;
  VemRef<CKxlCoordSysElement> m_coordSys;
  CKxlValue m_x{m_context.borrowFormatter()};
  CKxlValue m_y{m_context.borrowFormatter()};
  CKxlValue m_layerId{m_context.borrowFormatter()};
  CKxlValue m_dataFrame{m_context.borrowFormatter()};
};

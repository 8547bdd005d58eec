// CKxlDataset: the DATASET of a layer: a dataset of a named workspace with its feature type,
// a set of partitions of one workspace that form one feature class, or the dataset of another
// layer of the configuration ("fromlayer"), whose data it shares.
#pragma once
#include <unicode/numfmt.h>

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemDataset.h"
#include "dataobjects/IVemTable.h"
#include "requestobjects/CKxlObject.h"
#include "requestobjects/CKxlWorkspaces.h"
#include "requestobjects/GenPtrArray.h"

class CKxlLayer;
class IVemCoordSys;

class REQUESTOBJECTS_EXPORT CKxlDataset : public CKxlObject {
 public:
  // Error codes of read (getErrorCode).
  enum ErrorCode : int {
    kNoError = 0,
    kNoFromLayer = 1,       // "msgNOFRMLYER"
    kConnectFailed = 2,     // "msgCNCTFAIL", by the workspace
    kNoDataset = 3,         // "msgCNTCRTDTST" or "msgNOPRTDTST"
    kWorkspaceNotFound = 4  // "msgWSNOTINLIST" by the list, then "msgWSNOTFND"
  };

  // `workspaces` must not be null; without `layers` a "fromlayer" is not followed.
  explicit CKxlDataset(CKxlWorkspaces* workspaces, const GenPtrArray* layers = nullptr);
  static const char* tagName() { return "DATASET"; }

  bool read(IKxlObject* element) override;
  int getErrorCode() const { return m_errorCode; }
  // With a reference, or null.
  CKxlWorkspace* getKxlWorkspace() { return m_workspace.shareRef(); }
  int isFromLayer() const { return m_sourceLayer ? 1 : 0; }
  // With a reference, or null.
  CKxlLayer* getFromLayerLayer();
  const CVemUString& getName() const { return m_name; }
  VemFeatureType getFeatureType() const { return m_featureType; }
  // Each with a reference, or null.
  IVemDataset* getVemDataset();
  IVemFeatureClass* getVemFeatureClass();
  IVemFeatureClassCollection* getVemFeatureClassCollection();
  // Service information: the FCLASS texts of the dataset (Part of the LAYERINFO).
  bool getInfo(CVemUString& out, IVemCoordSys* coordSys, CVemObjectList* joinFields, icu::NumberFormat* format,
               bool withEnvelope, bool withFields, const CVemUString* subfields);
  void toString(CVemUString& out) override;

 protected:
  ~CKxlDataset() override;

 private:
  bool readFromLayer(const CVemUString& fromLayer);
  bool readPartitions(CVemObjectList* partitions);

  CVemUString m_typeText;
  CVemUString m_name;
  VemFeatureType m_featureType = VemFeatureTypeNone;
  VemRef<CKxlWorkspace> m_workspace;
  VemRef<CKxlWorkspaces> m_workspaces;
  // The layer named by "fromlayer"; it reaches this dataset's layer only through the layers
  // array, which holds no references, so holding it here makes no cycle.
  VemRef<CKxlLayer> m_sourceLayer;
  VemRef<IVemFeatureClass> m_featureClass;
  const GenPtrArray* m_layers;
  CVemUString m_keptText;
  int m_errorCode = kNoError;
};

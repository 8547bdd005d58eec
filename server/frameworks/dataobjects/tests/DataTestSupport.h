// Test doubles of the data-object tests: a plain counted object that records its copies
// and its end, a named workspace and a named dataset, and a message sink that reads the
// compiled "corekit" bundle as a container does.
#pragma once
#include <gtest/gtest.h>

#include "TestSink.h"
#include "corekit/VemMessageCatalog.h"
#include "dataobjects/IVemDataset.h"
#include "dataobjects/IVemWorkspace.h"

// Counts live objects and clones through the caller's counters.
class TestObject : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  struct Counters {
    int alive = 0;
    int clones = 0;
  };
  TestObject(Counters& counters, int tag) : m_counters(counters), tag(tag) { ++m_counters.alive; }
  void* queryInterface(long id) override {
    if (id != IID_IVemObject) return nullptr;
    addRef();
    return static_cast<IVemObject*>(this);
  }
  IVemObject* clone() const override {
    ++m_counters.clones;
    return new TestObject(m_counters, tag);
  }

 private:
  ~TestObject() override { --m_counters.alive; }
  Counters& m_counters;

 public:
  const int tag;
};

class TestWorkspace : public IVemWorkspace {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestWorkspace(const char* name) : m_name(name) {}
  int connect(const CVemUString&, const CVemUString&) override { return 1; }
  void disconnect() override {}
  const CVemUString& getName() const override { return m_name; }
  IVemDatasetCollection* getDatasets() const override { return nullptr; }
  IVemDataset* getDataset(const CVemUString&) override { return nullptr; }
  void setDefaultCoordSys(IVemCoordSys*) override {}
  IVemCoordSys* getDefaultCoordSys() override { return nullptr; }
  IVemFieldCollection* getTableFields(const CVemUString&) override { return nullptr; }
  void* queryInterface(long id) override {
    if (id != IID_IVemWorkspace && id != IID_IVemObject) return nullptr;
    addRef();
    return static_cast<IVemWorkspace*>(this);
  }
  IVemObject* clone() const override { return new TestWorkspace(*this); }

 private:
  TestWorkspace(const TestWorkspace& other) : IVemWorkspace(other), m_name(other.m_name) {}
  ~TestWorkspace() override = default;
  CVemUString m_name;
};

class TestDataset : public IVemDataset {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestDataset(const char* name) : m_name(name) {}
  void addDataListener(IVemDataListener*) override {}
  void removeDataListener(IVemDataListener*) override {}
  const CVemUString& getName() const override { return m_name; }
  void* queryInterface(long id) override {
    if (id != IID_IVemDataset && id != IID_IVemObject) return nullptr;
    addRef();
    return static_cast<IVemDataset*>(this);
  }
  IVemObject* clone() const override { return new TestDataset(*this); }

 private:
  TestDataset(const TestDataset& other) : IVemDataset(other), m_name(other.m_name) {}
  ~TestDataset() override = default;
  CVemUString m_name;
};

// Formats messages from the compiled bundles of the build tree in `locale`; a missing
// key comes back as the key, as the container's sink gives it.
class CatalogSink : public RecordingSink {
 public:
  explicit CatalogSink(const icu::Locale& locale) : m_catalog(CVemUString(VEM_TEST_MESSAGE_DIR), locale) {}
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override {
    m_catalog.format(out, bundle, key, a0, a1, a2);
    return 1;
  }

 private:
  ~CatalogSink() override = default;
  VemMessageCatalog m_catalog;
};

// Installs `sink` for the length of a test and frees the frameworks after it.
class WithSink {
 public:
  explicit WithSink(IVemErrorHandler* sink) : m_sink(sink) { VemFrameworksInit(sink); }
  ~WithSink() {
    m_sink->release();
    VemFrameworksFree();
  }

 private:
  IVemErrorHandler* m_sink;
};

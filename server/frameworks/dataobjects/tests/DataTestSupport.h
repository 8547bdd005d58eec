// Test doubles of the data-object tests: a plain counted object that records its copies
// and its end, a named workspace and a named dataset; and the shared recording message sink.
#pragma once
#include <gtest/gtest.h>

#include "dataobjects/IVemDataset.h"
#include "dataobjects/IVemWorkspace.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;
using vemtest::WithRecordingSink;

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

// The COM basics the game's audio classes use: ids, IUnknown, per-thread COM
// initialisation and creation of the layer's DirectMusic classes by class id.
// Interface and class ids are values of this layer's own; only their identity counts.
#pragma once

#include <cstring>

#include "platform/core/win_types.h"

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

constexpr HRESULT S_FALSE = 1;
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;

constexpr IID IID_IUnknown = {0x5a0b0000, 0x2c71, 0x4d1e, {0x9a, 0x10, 0, 0, 0, 0, 0, 0}};

// Objects are deleted by their last Release, never directly.
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

// COM on the calling thread: CoInitialize returns S_OK the first time and S_FALSE when
// already initialised; every successful call is undone by one CoUninitialize.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
// Creates a DirectMusic loader or performance; fails with CO_E_NOTINITIALIZED on a
// thread that has not initialised COM.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

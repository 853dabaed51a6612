// The application object (class Application): registration and its events,
// quitting, activation and the handling of exceptions that no application
// code catches. The exported operations are in
// quillon/entrypoints/application.h; this header adds what the window and
// menu layers need.
#pragma once

#include <stdint.h>

#include "quillon/abi.h"
#include "startup/application/application_object.h"

namespace ql {

// Event slots of class Application.
enum class ApplicationEvent : int32_t {
  Open = 0,
  Close = 1,
  EnableMenuItems = 2,
  NewDocument = 3,
  OpenDocument = 4,
  HandleAppleEvent = 5,
  Activate = 6,
  Deactivate = 7,
  UnhandledException = 8,
};

// What the application needs from the layers above start-up: its MenuBar
// property belongs to menus, the FolderItem its command-line documents
// arrive in to files. Each layer fills its part when it is installed
// (InstallMenuLayer, InstallFileLayer). Without menus the property keeps the
// bar it is given; without files no document item is made, so OpenDocument
// is not fired.
struct ApplicationHooks {
  // The application's menu bar with a new reference, or nil.
  RuntimeObject* (*menuBar)(RuntimeObject* app) = nullptr;
  void (*setMenuBar)(RuntimeObject* app, RuntimeObject* menuBar) = nullptr;
  // A new FolderItem for `path` (one reference), or nil when the path names
  // no item (GetFolderItem's rules: relative paths are taken from the
  // executable's folder).
  RuntimeObject* (*newDocumentItem)(RuntimeString* path) = nullptr;
  // Points `item`, made by newDocumentItem, at `path` instead; false (and
  // the item unchanged) when the path names no item.
  bool (*pointDocumentItemAt)(RuntimeObject* item, RuntimeString* path) = nullptr;
};

void InstallApplicationHooks(const ApplicationHooks& hooks);
const ApplicationHooks& CurrentApplicationHooks();

// The registered application object, without a new reference, or nil.
ApplicationObject* CurrentApplication();

// The receiver of an Application accessor or method: nil raises
// NilObjectException, an object of another class is reported; both give nil.
ApplicationObject* ApplicationReceiver(RuntimeObject* object);

// Try-quit: CancelClose of every document window, then their closing and
// the application's Close; true when the quit went through. Without an
// application object it is reported ("gApplicationObject") and refused.
bool TryQuit();

// From the window procedures: the application becomes active (fires
// Activate once until the next deactivation) or stops being active.
void ApplicationActivated();
void ApplicationDeactivated();

// The handler of exceptions that no protected call site takes: offered to
// UnhandledException, else reported ("An exception of class %1 was not
// handled." ...), then the quit flag is set. Installed at start-up as the
// hook of RuntimeUnhandledException and the loop runner's escaped-exception
// handler (InstallUnhandledExceptionHandlers).
void HandleUnhandledException(RuntimeObject* exception);

// HandleUnhandledException becomes the hook of RuntimeUnhandledException and
// the main loop's escaped-exception handler; start-up calls it.
void InstallUnhandledExceptionHandlers();

// For tests that register several applications in one process: the
// application object released, the active and inside-UnhandledException
// flags cleared. The runtime itself never calls it.
void ResetApplicationState();

}  // namespace ql

// Core's intrinsic classes: every definition core owns (each defined in the
// file of the subsystem that owns the class; the ones the runtime knows only
// by name are in named_classes.cpp and interface_classes.cpp until their
// subsystem defines them), core's global functions, and core's part of the
// class table. Identifiers are the class names without '_' and '$'.
#pragma once

#include "core/intrinsic_class_tables.h"
#include "core/object_definition.h"

namespace ql {

// Core's definitions in registration order, then its auxiliary ones; its
// global functions; once registered, the classes of the exceptions the
// runtime raises itself are created.
extern const IntrinsicClassPart kCoreClasses;

// Tables of intrinsic global functions, each owned by its subsystem.
extern const Table<MethodEntry> kMassPropertyGlobalFunctions;
extern const Table<MethodEntry> kEndOfLineGlobalFunctions;

namespace intrinsic {

// Registered under their names.
extern ObjectDefinition BitwiseClass;  // _BitwiseClass
extern ObjectDefinition Encodings;  // _Encodings
extern ObjectDefinition Keyboard;  // _Keyboard
extern ObjectDefinition MenuBarInstaller;  // _MenuBarInstaller
extern ObjectDefinition PaneChild;  // _PaneChild
extern ObjectDefinition QuicktimeInstallStatus;  // _QuicktimeInstallStatus
extern ObjectDefinition StyledTextRange;  // _StyledTextRange
extern ObjectDefinition SystemClass;  // _SystemClass
extern ObjectDefinition actionBinder;
extern ObjectDefinition actionNotificationReceiver;
extern ObjectDefinition actionSource;
extern ObjectDefinition AppleEvent;
extern ObjectDefinition AppleEventDescList;
extern ObjectDefinition AppleEventObjectSpecifier;
extern ObjectDefinition AppleEventRecord;
extern ObjectDefinition AppleEventTarget;
extern ObjectDefinition AppleEventTemplate;
extern ObjectDefinition ArcShape;
extern ObjectDefinition BinaryStream;
extern ObjectDefinition bindingInterface;
extern ObjectDefinition bindingPartInterface;
extern ObjectDefinition BooleanProvider;
extern ObjectDefinition CheckBox;
extern ObjectDefinition Clipboard;
extern ObjectDefinition Collection;
extern ObjectDefinition CollectionElement;
extern ObjectDefinition ContextualMenu;
extern ObjectDefinition CriticalSection;
extern ObjectDefinition CurveShape;
extern ObjectDefinition DataAvailableProvider;
extern ObjectDefinition Database;
extern ObjectDefinition DatabaseCursor;
extern ObjectDefinition DatabaseCursorField;
extern ObjectDefinition DatabaseField;
extern ObjectDefinition DatabaseQuery;
extern ObjectDefinition DatabaseRecord;
extern ObjectDefinition DataControl;
extern ObjectDefinition Datagram;
extern ObjectDefinition dataNotificationReceiver;
extern ObjectDefinition dataNotifier;
extern ObjectDefinition Date;
extern ObjectDefinition Dictionary;
extern ObjectDefinition DockItem;
extern ObjectDefinition DragItem;
extern ObjectDefinition enablingBinder;
extern ObjectDefinition EndException;
extern ObjectDefinition EndOfLine;
extern ObjectDefinition FigureShape;
extern ObjectDefinition FolderItemDialog;
extern ObjectDefinition Group2D;
extern ObjectDefinition IllegalCastException;
extern ObjectDefinition InvalidParentException;
extern ObjectDefinition KeyChainException;
extern ObjectDefinition KeyNotFoundException;
extern ObjectDefinition Line;
extern ObjectDefinition listBinder;
extern ObjectDefinition ListColumn;
extern ObjectDefinition listDataNotificationReceiver;
extern ObjectDefinition listDataNotifier;
extern ObjectDefinition listDataProvider;
extern ObjectDefinition ListInterface;
extern ObjectDefinition listSelectionNotificationReceiver;
extern ObjectDefinition listSelectionNotifier;
extern ObjectDefinition MDIWindow;
extern ObjectDefinition MemoryBlock;
extern ObjectDefinition Movie;
extern ObjectDefinition MoviePlayer;
extern ObjectDefinition NilObjectException;
extern ObjectDefinition NoOpenTransportException;
extern ObjectDefinition NotePlayer;
extern ObjectDefinition Object;
extern ObjectDefinition Object2D;
extern ObjectDefinition ObjectCursor;
extern ObjectDefinition OLEContainer;
extern ObjectDefinition OLEException;
extern ObjectDefinition OLEObject;
extern ObjectDefinition OpenDialog;
extern ObjectDefinition OutOfBoundsException;
extern ObjectDefinition OutOfMemoryException;
extern ObjectDefinition Oval;
extern ObjectDefinition OvalShape;
extern ObjectDefinition PixmapShape;
extern ObjectDefinition PrinterSetup;
extern ObjectDefinition ProgressBar;
extern ObjectDefinition RadioButton;
extern ObjectDefinition Random;
extern ObjectDefinition QUILDatabase;
extern ObjectDefinition RecordSet;
extern ObjectDefinition Rectangle;
extern ObjectDefinition RectShape;
extern ObjectDefinition RegistryAccessErrorException;
extern ObjectDefinition RegistryItem;
extern ObjectDefinition ResourceFork;
extern ObjectDefinition RGBSurface;
extern ObjectDefinition RoundRectangle;
extern ObjectDefinition RoundRectShape;
extern ObjectDefinition Runtime;
extern ObjectDefinition RuntimeException;
extern ObjectDefinition SaveAsDialog;
extern ObjectDefinition Screen;
extern ObjectDefinition ScrollableCursor;
extern ObjectDefinition ScrollBar;
extern ObjectDefinition SelectFolderDialog;
extern ObjectDefinition Semaphore;
extern ObjectDefinition Serial;
extern ObjectDefinition SerialPort;
extern ObjectDefinition ServerSocket;
extern ObjectDefinition ServiceNotAvailableException;
extern ObjectDefinition Slider;
extern ObjectDefinition Socket;
extern ObjectDefinition SocketCore;
extern ObjectDefinition stackOverflowException;
extern ObjectDefinition stringBinder;
extern ObjectDefinition StringInterface;
extern ObjectDefinition StringProvider;
extern ObjectDefinition StringShape;
extern ObjectDefinition StyledText;
extern ObjectDefinition StyledTextPrinter;
extern ObjectDefinition TCPSocket;
extern ObjectDefinition TextConverter;
extern ObjectDefinition TextEncoding;
extern ObjectDefinition Thread;
extern ObjectDefinition ThreadAlreadyRunningException;
extern ObjectDefinition Timer;
extern ObjectDefinition tupleInterface;
extern ObjectDefinition typeMismatchException;
extern ObjectDefinition UDPSocket;
extern ObjectDefinition UnsupportedFormatException;
extern ObjectDefinition Variant;
extern ObjectDefinition VirtualVolume;
// Built but never entered into the definition map.
extern ObjectDefinition SysCheckBoxAction;  // Sys$CheckBoxAction
extern ObjectDefinition SysRadioButtonAction;  // Sys$RadioButtonAction
extern ObjectDefinition MoviePlayerAction;
extern ObjectDefinition DataControlAction;
}  // namespace intrinsic

}  // namespace ql

// The process's start and end: WinMain hands over to RuntimeMain.
#pragma once

namespace ql {

// `instance` is the module instance handle, `commandLine` the arguments
// without the program name. Always returns 0, the process's exit code.
int RuntimeMain(void* instance, const char* commandLine);

// Its steps up to the runtime's initialisation (script code, arguments,
// common controls, process locks, the timer window, the runtime itself):
// everything before the image is read. Image code run without an image
// (the calculator's native tests) starts the process with it.
void StartProcess(void* instance, const char* commandLine);

}  // namespace ql

// SIGTERM: the end the program is asked for. The program notes it and goes on to end as
// a closed window does (the display layer closes the windows on it), so what a run
// keeps (settings, scores, the replay of the game) is written.
#pragma once

namespace shell {

// Notes SIGTERM from now on, passing it on to the handler in place (after platform::Init,
// the display layer's, which closes the windows); with none in place, it ends the
// process as before.
void NoteTermination();
// Whether SIGTERM has come.
bool Terminated();

}  // namespace shell

// Log texts for the host: forwarded to the callback the host set through SetLogCallback.
#pragma once

// Hands the text unchanged to the host's log callback; dropped when the host set none.
void LogToHost(const char* text);

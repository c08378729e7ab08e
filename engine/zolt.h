// zolt: a small 2D game engine. The whole interface is these free functions;
// the types they take come from the platform's Windows-style header, which also
// gives a game the millisecond clock timeGetTime(), Sleep and PostQuitMessage.
// Strings are wide strings that the engine copies, or reads only during the call.
// Failures are never reported to the game: a picture that cannot be loaded draws
// as the "missing" placeholder, a sound that cannot be played returns 0, and an
// id or a call that makes no sense is ignored. Names that cannot be found are
// told once on standard error (ZOLT_LOG=off silences that).
#pragma once

#include <cstdint>

#include <win32.h>

#if defined(ZOLT_ENGINE_BUILD)
#define ZOLT_API __attribute__((visibility("default")))
#else
#define ZOLT_API
#endif

// The application's per-frame function.
using FrameCallback = void (*)();

// Set-up and the frame loop.
// Opens the window (width x height pixels outside; the client area is 16 less
// across and 39 less down), makes the graphics device, shows the window, and
// sets up sound (10 starts a second per file, no fading), a scene of 5 layers and
// input. previous and show are not used. Call it once; TextIni is your own call.
ZOLT_API void IniEngine(HINSTANCE instance, HINSTANCE previous, int show, const wchar_t* title,
                        int width, int height);
// Opens the window, hidden until ResourceIni, with the device and input only,
// and the arrow cursor from cursorFile (null: the normal one). Then call
// ResourceIni, SceneManagerIni, SoundEngineIni and TextIni as you need them.
ZOLT_API void WindowIni(HINSTANCE instance, HINSTANCE previous, int show, const wchar_t* title,
                        int width, int height, const wchar_t* cursorFile);
// Makes the graphics device for window (null: the engine's window). IniEngine
// and WindowIni already do; a second device replaces the first.
ZOLT_API void GraphicsIni(HWND window);
// The frame loop: handles the window's messages and, whenever none is waiting,
// calls callback (null: none), then draws and presents the frame it queued and
// updates the sounds. Returns when the window is closed (close box, SIGINT or
// SIGTERM) or after the frame that called PostQuitMessage; later calls return at once.
ZOLT_API void RunEngine(FrameCallback callback);
// Draws and presents what was queued and updates the sounds, once, for a game
// that runs its own message loop. Does nothing before set-up.
ZOLT_API void Render();

// Registers the placeholder picture, preloads every picture and sound below
// folder (null: none) behind a loading dialog, and shows the window. Pictures
// and sounds are otherwise loaded on first use, found by bare file name anywhere
// below the current folder (exact letter case).
ZOLT_API void ResourceIni(const wchar_t* folder);

// The scene: layers numbered 0 (the screen, on top) to layers - 1; the others
// are world layers, offset by the viewport and culled against the view. Layers
// are drawn from the highest number to 0; layer numbers out of range are clamped.
ZOLT_API void SceneManagerIni(int layers);
// Moves the view over the world layers: world point (x, y) shows at the client
// area's top-left corner. Negative values are taken as 0.
ZOLT_API void SetViewport(int x, int y);
// Queues file's picture for this frame at its own size times scale, its top-left
// corner at (x, y) (client pixels on layer 0, world pixels on others), turned by
// angle degrees about the centre of width x height times scale, every
// pixel multiplied by color (0xAARRGGBB; 0xFFFFFFFF draws it as it is). width and
// height give the turning centre and the rectangle culled against the view; the
// whole picture is drawn. Does nothing before SceneManagerIni (IniEngine calls it).
ZOLT_API void DrawSprite(const wchar_t* file, int x, int y, int width, int height, int layer,
                         float angle, float scale, unsigned long color);

// Sprite-sheet animations: frames of width x height (height 0: square) in rows
// of columns, numbered from 0 at the top left. Speeds are frames per second (0:
// paused); an animation plays while it is drawn and stops on its last frame.
// Returns the new animation's id, from 0 up; animations are never deleted, so
// make them once, not every frame. CreateAnimation plays frames 0 to frames - 1.
ZOLT_API int CreateAnimation(const wchar_t* file, int frames, int speed, int columns, int width,
                             int height, int layer);
// As CreateAnimation with count ranges: ranges holds count triples {first, last,
// speed}, numbered from 1 for SetAnimation. It starts at frame 0 with speed and
// runs to the last frame of the final range until SetAnimation picks a range.
ZOLT_API int CreateAnimationEx(const wchar_t* file, const int* ranges, int count, int speed,
                               int columns, int width, int height, int layer);
// Draws the animation this frame, as DrawSprite draws (angle, scale, color);
// true while it plays, false once it stopped on its last frame (ResetAnimation
// plays it again). An unknown id draws nothing and returns true.
ZOLT_API bool DrawSpriteA(int id, int x, int y, int layer, float angle, float scale,
                          unsigned long color);
// Plays range number range (from 1) at its own speed, from its first frame
// when it was not the current range. A range number above the count is ignored.
ZOLT_API void SetAnimation(int id, int range);
// Goes back to the first frame of the current range. Unknown ids are ignored.
ZOLT_API void ResetAnimation(int id);
// Frames per second from now on (0 pauses); SetAnimation sets the range's again.
ZOLT_API void SetAnimationSpeed(int id, int speed);

// Text. TextIni loads the font: a sheet of 16 x 16 glyph cells of size pixels,
// found by bare name, and a metrics file of 256 two-byte records (each glyph's
// width) opened by path; "Arial32.tga", "Arial32.dat", 32 is the font installed
// with the engine. Calling it again replaces the font.
ZOLT_API void TextIni(const wchar_t* textureFile, const wchar_t* metricsFile, int size);
// Queues one line of text for this frame, its top-left corner at client pixel
// (x, y), scale times the font's size, in color (0xAARRGGBB), over everything
// else. The font covers ASCII, Latin-1 and Cyrillic (А-я, Ё, ё); other characters
// are skipped. There are no line breaks: print each line at its own y. Nothing is
// queued before TextIni.
ZOLT_API void Print(const wchar_t* text, int x, int y, float scale, unsigned long color);
// With show true, counts this call and prints the calls per second (so call it
// once a frame) at (10, 10) with the font of TextIni, green from 30 up, red below.
ZOLT_API void DevelopHelp(bool show);

// Sound. The engine plays RIFF/WAVE files found by bare name (PCM of 8 to 32
// bits, or float). Volumes are factors: 1 the recorded level, 0 silence. Positions
// are world pixels; a sound whose x and y add up to 0 has no position (always
// heard, never faded). Sound ids are never 0; 0 means nothing was started.
// SoundEngineIni makes a new sound engine: at most startsPerSecond starts a
// second of each file (0: no limit), and with attenuate on, sounds fade from full
// volume at innerRadius to silence at outerRadius from the listener.
ZOLT_API void SoundEngineIni(int startsPerSecond, bool attenuate);
// Where the listener is, in world pixels; (1000, 1000) until set.
ZOLT_API void SetSoundListener(int x, int y);
// Plays file once at volume, at (x, y) with the two radii (see SoundEngineIni).
ZOLT_API void SoundPlay(const wchar_t* file, float volume, int x, int y, int innerRadius,
                        int outerRadius);
// An ambient sound, started only within outerRadius of the listener. With repeat
// plays again delay seconds after each start (skipped when out of range then)
// until stopped, or until repeatCount runs out when it is above 0 (with delay 0,
// repeatCount plays in all); with random, a replay happens only when a roll of
// 0..99 is at most chance. Returns its id, or 0 when nothing was started.
ZOLT_API uint32_t FonSoundPlay(const wchar_t* file, float volume, int x, int y, int innerRadius,
                               int outerRadius, bool repeat, int repeatCount, int delay,
                               bool random, int chance);
// Stops and forgets every sound; their ids name nothing afterwards.
ZOLT_API void SoundsStop();
// Stops and forgets one sound. Ids that name nothing are ignored, here and below.
ZOLT_API void SoundStop(uint32_t id);
// Pauses every sound where it is; SoundsRestore goes on from there.
ZOLT_API void SoundsPause();
// Pauses one sound where it is.
ZOLT_API void SoundPause(uint32_t id);
// Plays every paused sound on from where it stopped.
ZOLT_API void SoundsRestore();
// Plays one paused sound on from where it stopped.
ZOLT_API void SoundRestore(uint32_t id);
// The master volume, a factor on every sound, now and later.
ZOLT_API void SetSoundsVolume(float volume);
// One sound's volume; a sound faded by distance gets its faded volume back at
// the next frame.
ZOLT_API void SetSoundVolume(uint32_t id, float volume);
// True while the sound is playing, paused or waiting to repeat; false once it
// has played out without repeating or was stopped, and for 0.
ZOLT_API bool GetSoundState(uint32_t id);

// Shows the cursor of a Windows .cur file (a path) over the engine's window
// instead of the arrow. A file that cannot be read changes nothing.
ZOLT_API void SetCursor(const wchar_t* file);

// Keyboard and mouse. Every query polls its device when called and tells what
// is held now, not what was pressed since the last frame. While the window does
// not have the keyboard focus, keys read as up. Keys are DirectInput key codes
// (PC scan codes: Esc 1, 1..0 2..11, Q 16, A 30, Z 44, Space 57, F1 59, Enter 28,
// arrows up 200, left 203, right 205, down 208; the README has a table).
// Sets up the keyboard and mouse for the engine's window; the set-up calls do.
ZOLT_API void InputIni(HINSTANCE instance);
// True while the key with code dik (0..255) is held; false for other codes.
ZOLT_API bool KeyChek(int dik);
// The code of the first held key among Esc, the digit row, minus, equals,
// Backspace, Tab, the letters and the numeric pad's digits and minus; 0 when
// none is. Space, Enter, the arrows and the F-keys are never reported.
ZOLT_API int KeysChek();
// True while the left (LB) or right (RB) mouse button is held.
ZOLT_API bool MouseLBPress();
ZOLT_API bool MouseRBPress();
// The mouse's movement in pixels and the wheel's (120 a notch)
// since the previous mouse query of any kind: every one of these five queries
// consumes the movement, so read each once a frame, and the buttons after them.
ZOLT_API int MouseMoveX();
ZOLT_API int MouseMoveY();
ZOLT_API int RollingMouse();
// The cursor's position in client pixels; negative or beyond the client size
// when it is outside the window; 0 before set-up.
ZOLT_API int GetMouseX();
ZOLT_API int GetMouseY();

// Lets a test make a platform call fail, to drive the game's failure paths.
#pragma once

struct PlatformFaults {
  bool playSegment;        // PlaySegmentEx reports failure
  bool createPerformance;  // CoCreateInstance of the performance fails
  bool initAudio;          // InitAudio fails
  bool defaultAudioPath;   // GetDefaultAudioPath fails
  bool createLoader;       // CoCreateInstance of the loader fails
  bool loopPoints;         // SetLoopPoints fails
  bool repeats;            // SetRepeats fails
  bool createDevice;       // the graphics device cannot be created
  bool beginScene;         // BeginScene fails
  bool deviceLost;         // TestCooperativeLevel reports a lost device
  bool reset;              // Reset fails
  bool createFont;         // the text font cannot be created
  bool createKeyboard;     // the keyboard device cannot be created
  bool createWindow;       // the main window cannot be created
  bool hardwareDevice;     // only the reference device can be created
  bool setViewport;        // SetViewport fails
  bool createSprite;       // the sprite batch cannot be created
  bool registerClass;      // no window class can be registered
  bool flushFile;          // a written file cannot be put on the disk
  bool flushFolder;        // a folder's entries cannot be put on the disk
  bool mayNotWrite;        // an existing file may not be written by the player
};

extern PlatformFaults platformFaults;

// Clears every injected fault.
void ClearPlatformFaults();

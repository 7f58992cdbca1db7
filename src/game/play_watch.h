// What the program around the game hears of play: the moment a game starts, before the
// level's set-up draws on the rand state. Without a watch nothing changes.
#pragma once

class MyFrame;

class PlayWatch {
public:
    virtual ~PlayWatch() = default;
    // Called on the game's thread as play starts from the title.
    virtual void PlayStarting(MyFrame& frame) = 0;
};

// The watch of the running program, or null (the default). Not owned.
void SetPlayWatch(PlayWatch* watch);
PlayWatch* CurrentPlayWatch();

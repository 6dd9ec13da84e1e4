#pragma once
class GameShell;

// The one way the lobby and the result screen store the player's data: each column has
// its own call, written through the user database.
class LobbyStore {
  public:
    explicit LobbyStore(GameShell& launcher) : Launcher(launcher) {}

    void storeBattery();
    void storeNumUseCrt(int slot);
    // A run's new best: in memory and in the database, which never lowers its own.
    void storeBestScore(long long score);

  private:
    GameShell& Launcher;
};

#pragma once

// The page search waits until typing stops: every change of the
// "Pesquisar Página" box resets the tick counter and marks a search as
// pending; the window's timer ticks every 75 ms, and once the counter has
// passed 10 with a search pending the timer stops and the search runs once.
class PageSearchTicker
{
  public:
    static constexpr int intervalMs = 75;
    static constexpr int ticksBeforeSearch = 10;

    // The box changed: the timer (re)starts.
    void textChanged()
    {
        m_ticks = 0;
        m_pending = true;
    }
    // One tick of the timer; true when the search is to run now (the timer
    // then stops, and the pending flag is cleared).
    bool tick()
    {
        ++m_ticks;
        if (m_ticks <= ticksBeforeSearch || !m_pending)
            return false;
        m_pending = false;
        return true;
    }
    bool pending() const { return m_pending; }

  private:
    int m_ticks = 0;
    bool m_pending = false;
};
